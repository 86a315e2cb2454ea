#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class AppError;
class Desk;
class ErrorReport;
class Feedback;
class Intake;
class ItemTextRules;
class ListStore;

// The in-place edits of the current list file: Erase, Update and Swap, plus
// the Erase and un-erase buttons with the stack of erased items.
//
// Each edit works on the list file, not on the item table: it builds the new
// content in one pass over the file's bytes (lines it does not change are kept
// byte for byte, blank lines are dropped, lines beyond those the table shows
// are kept), writes it to the temp copy, then replaces the list file with it
// in one step (ListWriter): the list file holds the complete old or the
// complete new list at every moment. The target must still hold the text the
// list shows; when another program changed the file meanwhile the edit is made
// again on the new content, or, with the target gone, the file is left alone
// and a message says so. An edit leaves the table, the selection and the
// clipboard alone and leaves appReady clear: the caller reloads with
// listProcess(index, Load or LoadAndCopy) and then sets appReady.
//
// A failed check shows its message box and returns false with nothing
// written. A file failure is fatal; its report says where the list is: the
// old list still whole in the list file, the new one in the temp copy.
class ItemEdits
{
public:
    static constexpr int erasedSlots = 3;

    // `intake` appends the un-erased items.
    ItemEdits(ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list, ItemTextRules &text,
              Intake &intake);

    // Removes the item at `index` (file order) and pushes its text onto the
    // erased items. Returns whether the list file was rewritten.
    bool Erase(qint16 index);
    // Replaces the item's text by `text` (an empty text keeps the item but the
    // file is still rewritten), or with `append` makes it the old text, three
    // spaces and `text` (an empty `text` then does nothing, silently). Line
    // breaks in `text` become spaces. Returns whether the file was rewritten.
    bool Update(qint16 index, QString text, bool append);
    // Exchanges the items at `index` and `index` + 1. Returns whether the file
    // was rewritten.
    bool Swap(qint16 index);

    // The Erase button: erases the selected item, reloads with the item that
    // followed it selected (the new last item when it was the last) and sets
    // appReady. The caller gives the focus back to the list first.
    void eraseSelected();
    // The un-erase button: appends the newest erased text at the end of the
    // list and selects it; the stack drops it only once it is in the file.
    void unErase();

    // Erased texts, newest first; an empty slot is free.
    const std::array<QString, erasedSlots> &erasedItems() const { return m_erased; }

private:
    enum class Op { Erase, Update, Swap };
    struct Change;

    class LineWriter;

    bool rewrite(Op op, qint16 index, const Change &change);
    // The file's new content after the change, built from its `old` bytes
    // into `out`; false when the target (found by index and by its `shown`
    // texts) is not there.
    bool newContent(Op op, qint16 index, const Change &change, const QList<QString> &shown, const QByteArray &old,
                    LineWriter &out, QString &erasedText);
    bool checkIndex(Op op, qint16 index, int lastValid);
    void showNumbered(const QString &text, qint16 index, const QString &after = QString());
    void reportRewriteFailure(const AppError &error, const QString &whereTheListIs);
    void pushErased(const QString &text);
    static QString opName(Op op);

    ErrorReport &m_errors;
    Desk &m_desk;
    Feedback &m_feedback;
    ListStore &m_list;
    ItemTextRules &m_text;
    Intake &m_intake;
    std::array<QString, erasedSlots> m_erased;
};
