#include "exacttextedit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Each block break carries the line break it stands for.
constexpr int lineBreakProperty = QTextFormat::UserProperty + 1;

// The characters that the document turns into a block break, and how many of
// them form one break at `i` (CR LF is one); 0 when none starts there.
qsizetype lineBreakLength(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r'))
        return (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ? 2 : 1;
    if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0
        || c.unicode() == 0xFDD1)
        return 1;
    return 0;
}

// The break before `block`, as it was given.
QString lineBreakBefore(const QTextBlock &block)
{
    const QVariant given = block.charFormat().property(lineBreakProperty);
    return given.isValid() ? given.toString() : QStringLiteral("\n");
}

} // namespace

ExactTextEdit::ExactTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

void ExactTextEdit::setExactText(const QString &text)
{
    QTextDocument *doc = document();
    doc->setUndoRedoEnabled(false);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    setTextCursor(all);
    insertExact(text);
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
}

void ExactTextEdit::insertExact(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(lineBreakProperty);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = lineBreakLength(text, i);
        if (length == 0)
            continue;
        if (i > runStart)
            cursor.insertText(text.mid(runStart, i - runStart), plain);
        QTextCharFormat lineBreak = plain;
        lineBreak.setProperty(lineBreakProperty, text.mid(i, length));
        cursor.insertText(QString(QChar::ParagraphSeparator), lineBreak);
        i += length - 1;
        runStart = i + 1;
    }
    if (runStart < text.size())
        cursor.insertText(text.mid(runStart), plain);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QString ExactTextEdit::exactText(int from, int to) const
{
    const QTextDocument *doc = document();
    const int end = doc->characterCount() - 1;
    if (to < 0 || to > end)
        to = end;
    from = std::max(from, 0);
    QString out;
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = block.position();
        const QString text = block.text();
        const int breakAt = start + int(text.size());
        const int a = std::max(from, start);
        const int e = std::min(to, breakAt);
        if (e > a)
            out += text.mid(a - start, e - a);
        const QTextBlock next = block.next();
        if (next.isValid() && breakAt >= from && breakAt < to)
            out += lineBreakBefore(next);
    }
    return out;
}

void ExactTextEdit::keyPressEvent(QKeyEvent *event)
{
    // A typed line break is a plain LF, whatever break stands next to the caret.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly()) {
        insertExact(QStringLiteral("\n"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ExactTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertExact(source->text());
}

QMimeData *ExactTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(exactText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
