#pragma once

#include "commandline.h"
#include "findall.h"
#include "textrules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// The lists as the command line reads and writes them: straight on the list
// files (FileListAccess) or through the running window.
class ListAccess
{
public:
    virtual ~ListAccess() = default;

    enum class AddResult { Added, Full };

    // The current list, 1..99.
    virtual int currentList() = 0;
    // Whether list `n` (1..99) has a file.
    virtual bool listExists(int n) = 0;
    // The name of list `n`, empty when it has none.
    virtual QString listName(int n) = 0;
    // The items of list `n` in file order (none when it has no file). Throws AppError.
    virtual QStringList items(int n) = 0;
    // The selected item of list `n` (zero-based), when a window shows it.
    virtual std::optional<int> selectedItem(int n) = 0;
    // Appends `text` (already one line, within the item length) to list `n`
    // as the window's new item does; Full when the list holds 1000 items.
    // Throws AppError, the list file left as it was.
    virtual AddResult append(int n, const QString &text) = 0;
    // What --find looks through: list `n` (1..99), or every list for 0, as
    // their files hold them (the shown list as the window holds it).
    virtual FindAll::Scope findScope(int n) = 0;
};

// What a command printed and how it ended.
struct ScriptResult
{
    int exitCode = CommandLine::Done;
    QByteArray out;
    QByteArray err;

    QByteArray encode() const;
    static std::optional<ScriptResult> decode(const QByteArray &line);
};

namespace ScriptCommands {

// Runs --add, --get, --find or --lists of `request` on `lists`. The text of --add is
// given (standard input already read). Failures become messages and exit codes.
ScriptResult run(const CommandLine::Request &request, ListAccess &lists);

// The text of --add that standard input gave, and whether it was cut.
struct InputText
{
    QString text;
    bool cut = false;
};

// The most bytes of standard input that can reach the item: a character of
// it takes at most three bytes (a character of UTF-8, or a space, CR and LF
// that become one space), and a few more settle the line breaks at the cut.
inline constexpr qsizetype inputLimit = 3 * (TextRules::itemLengthLimit + 16);

// The text that standard input gave for --add, from `bytes` (at most
// inputLimit of them) and whether more input followed them: one line end at
// its end is dropped (as the shell does), the rest follows the new item's
// rules, cut to the item length limit.
InputText inputText(const QByteArray &bytes, bool more);
// Reads at most inputLimit bytes of `input`, and one more to know whether it
// goes on, whatever its length; then inputText().
InputText readInput(QIODevice &input);
// The message of a text cut to the item length limit, as a line.
QByteArray cutMessage();

} // namespace ScriptCommands
