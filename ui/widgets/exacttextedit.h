#pragma once

#include <QPlainTextEdit>
#include <QString>

// A multi-line text box that hands back exactly the characters it was given,
// typed or pasted. A plain text box reads no-break spaces back as spaces and
// every line or paragraph separator as LF; here each line break keeps its
// own form (CR LF, CR, LF, U+2029...) and every other character stays itself.
class ExactTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ExactTextEdit(QWidget *parent = nullptr);

    // Replaces the whole text; the box then counts as unchanged.
    void setExactText(const QString &text);
    // The text from document position `from` up to `to` (-1: the end), with
    // every character as it was given.
    QString exactText(int from = 0, int to = -1) const;
    // Inserts `text` at the caret, replacing any selection.
    void insertExact(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Pastes and drops keep the exact text too, and what is dragged or copied
    // out carries it.
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
};
