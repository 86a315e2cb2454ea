// Every key of the list is in the help's part about the list, and every
// button of the main window is a row of the help.
#include "controltable.h"
#include "helpfile.h"
#include "keymap.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The help's lines, without the space Help Topics adds.
QStringList helpLines()
{
    QStringList lines;
    for (const QString &row : HelpFile::read(QStringLiteral(GLEANBOX_HELP_FILE)))
        lines.append(row.mid(1));
    return lines;
}

// The help's part about the main window's list and buttons: its sections
// from "THE LIST" to "MORE KEYS (in the list)". A section runs from its
// heading, a line in capitals at the left edge, to the next heading. Keys
// named elsewhere belong to other windows (Esc leaves Help Topics, Alt+M
// heads the math evaluator's part).
QString listPart(const QStringList &lines)
{
    static const QStringList headings = {QStringLiteral("THE LIST"), QStringLiteral("THE TOP BUTTONS"),
                                         QStringLiteral("THE \"TEXT\" BUTTONS"),
                                         QStringLiteral("THE \"LIST\" BUTTONS"),
                                         QStringLiteral("MORE KEYS (in the list)")};
    static const QRegularExpression heading(QStringLiteral("^[A-Z][A-Z\"]+( |$)"));
    QStringList part;
    bool inside = false;
    for (const QString &line : lines) {
        if (heading.match(line).hasMatch())
            inside = headings.contains(line.trimmed());
        if (inside)
            part.append(line);
    }
    return part.join(QLatin1Char('\n'));
}

// The first column of the help's tables: what a row describes. The
// descriptions start in column 26.
QString firstColumns(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines)
        names.append(line.left(25));
    return names.join(QLatin1Char('\n'));
}

// How the help names a key alone.
QString keyName(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return QStringLiteral("Arrow keys");
    case Qt::Key_PageUp:
        return QStringLiteral("Page Up");
    case Qt::Key_PageDown:
        return QStringLiteral("Page Down");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Enter");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}

// The keys and modifiers the list tells apart, as the command coverage walks them.
QList<int> keys()
{
    QList<int> out;
    for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
        out.append(k);
    for (int k = Qt::Key_Escape; k <= Qt::Key_PageDown; ++k)
        out.append(k);
    for (int k = Qt::Key_F1; k <= Qt::Key_F35; ++k)
        out.append(k);
    return out;
}

} // namespace

class TestHelpCoverage : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyIsInTheHelp_data();
    void everyKeyIsInTheHelp();
    void everyButtonIsInTheHelp_data();
    void everyButtonIsInTheHelp();
};

void TestHelpCoverage::everyKeyIsInTheHelp_data()
{
    QTest::addColumn<QString>("name");
    QSet<QString> names;
    const QList<Qt::KeyboardModifiers> modifiers = {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier,
                                                    Qt::KeypadModifier};
    for (int key : keys()) {
        for (Qt::KeyboardModifiers m : modifiers) {
            const bool down = KeyMap::keyDown(key, m, false).command != Command::None;
            const bool up = KeyMap::keyUp(key, m, false).command != Command::None;
            if (!down && !up)
                continue;
            QString name;
            if (key >= Qt::Key_1 && key <= Qt::Key_9)
                name = m == Qt::KeypadModifier ? QStringLiteral("keypad 1 to 9") : QStringLiteral("1 to 9");
            else if (!down)
                name = keyName(key); // a release, whatever is held (F8)
            else if (m == Qt::AltModifier)
                name = QStringLiteral("Alt+") + QKeySequence(key).toString(QKeySequence::PortableText);
            else if (m == Qt::ControlModifier)
                name = QStringLiteral("Ctrl+") + QKeySequence(key).toString(QKeySequence::PortableText);
            else
                name = keyName(key);
            names.insert(name);
        }
    }
    QList<QString> ordered(names.cbegin(), names.cend());
    std::sort(ordered.begin(), ordered.end());
    for (const QString &name : std::as_const(ordered))
        QTest::newRow(qPrintable(name)) << name;
}

void TestHelpCoverage::everyKeyIsInTheHelp()
{
    // The name as a word of its own: "M" is not found in "Alt+M", nor "F1"
    // in "F10".
    QFETCH(QString, name);
    const QRegularExpression word(QStringLiteral("(?<![\\w+])") + QRegularExpression::escape(name)
                                  + QStringLiteral("(?![\\w+])"));
    QVERIFY2(listPart(helpLines()).contains(word), qPrintable(name));
}

void TestHelpCoverage::everyButtonIsInTheHelp_data()
{
    QTest::addColumn<QString>("caption");
    // The buttons, and the captions of the font bar and the check boxes.
    for (const ControlTable::ControlRow &row : ControlTable::rows()) {
        const bool caption = row.kind == ControlTable::Kind::Button
                             || (row.kind == ControlTable::Kind::Label
                                 && (row.look == ControlTable::Look::Small
                                     || row.look == ControlTable::Look::SmallRight));
        if (!caption)
            continue;
        const QString text = QString::fromLatin1(row.caption).trimmed();
        QTest::newRow(row.name) << text;
    }
}

void TestHelpCoverage::everyButtonIsInTheHelp()
{
    // A control is a row of the help: its caption in the first column.
    QFETCH(QString, caption);
    const QRegularExpression phrase(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(caption)
                                    + QStringLiteral("(?!\\w)"));
    QVERIFY2(firstColumns(helpLines()).contains(phrase), qPrintable(caption));
}

QTEST_MAIN(TestHelpCoverage)
#include "tst_helpcoverage.moc"
