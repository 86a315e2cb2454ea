/*
 * Turns list commands into output text and exit codes, and prepares the text that standard input
 * gives to --add. ScriptCommands::run() picks the command, which reaches the lists through
 * ListAccess alone and so works the same on files and through a window. An AppError that a command
 * does not handle itself becomes a message in run(). ScriptResult::encode() and decode() carry the
 * outcome between processes as one line. For piped text, readInput() and inputText() come first,
 * and their result is the request's text.
 */
#include "scriptcommands.h"

#include "apperror.h"
#include "listfile.h"
#include "liststore.h"
#include "product.h"
#include "textrules.h"

#include <QDataStream>
#include <QIODevice>

namespace {

using CommandLine::Request;

QByteArray line(const QString &text)
{
    return text.toUtf8() + '\n';
}

ScriptResult failure(int code, const QString &message)
{
    ScriptResult r;
    r.exitCode = code;
    r.err = line(Product::productName().toLower() + QStringLiteral(": ") + message);
    return r;
}

// A description inside a sentence: its first letter small, the file names
// it holds as they are.
QString lowerFirst(QString text)
{
    // The first character of an empty string must not be touched.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// What a script's user can act on: which list, which file, and why.
QString writeFailure(int n, const AppError &error)
{
    const QString why = error.refusesWriting() ? QStringLiteral("permission denied") : lowerFirst(error.description());
    if (error.path().isEmpty())
        return QStringLiteral("cannot write list %1: %2; nothing added").arg(n).arg(why);
    // Path and reason are filled in together, so a "%3" in a file name stays as it is.
    return QStringLiteral("cannot write list %1 (%2): %3; nothing added").arg(n).arg(error.path(), why);
}

ScriptResult add(const Request &request, ListAccess &lists)
{
    // List 0 means that the request named none, and the current list is used.
    const int n = request.list ? request.list : lists.currentList();
    TextRules::Result rules = TextRules::filterCRLF(request.text);
    // The test is on the filtered text, since that is what would be stored.
    if (rules.text.isEmpty())
        return failure(CommandLine::Failed, QStringLiteral("nothing added: the text is empty"));
    ScriptResult r;
    if (rules.cut)
        r.err += ScriptCommands::cutMessage();
    ListAccess::AddResult added;
    try {
        // The error is caught here and not left to run(), so that the message can name the list
        // and the note about cut text is kept in front of it.
        added = lists.append(n, rules.text);
    } catch (const AppError &error) {
        ScriptResult failed = failure(CommandLine::Failed, writeFailure(n, error));
        failed.err.prepend(r.err);
        return failed;
    }
    if (added == ListAccess::AddResult::Full) {
        ScriptResult full = failure(CommandLine::ListFull,
                                    QStringLiteral("list %1 is full (%2 items): nothing added").arg(n).arg(ListStore::maxItems));
        full.err.prepend(r.err);
        return full;
    }
    return r;
}

ScriptResult get(const Request &request, ListAccess &lists)
{
    const int n = request.list ? request.list : lists.currentList();
    const QStringList items = lists.items(n);
    // Past this point there is at least one item, so the index of the newest cannot be -1.
    if (items.isEmpty())
        return failure(CommandLine::Failed, QStringLiteral("list %1 is empty").arg(n));
    int index = items.size() - 1; // the newest
    if (request.item) {
        // Item numbers count from 1, and 0 means none was given. Of 5 items, item 2 gives index 1,
        // while no item and no selection gives index 4. A selection at or beyond the end of the
        // list is passed over for the newest item.
        if (request.item > items.size())
            return failure(CommandLine::Failed,
                           QStringLiteral("list %1 has %2 items, no item %3").arg(n).arg(items.size()).arg(request.item));
        index = request.item - 1;
    } else if (const std::optional<int> selected = lists.selectedItem(n); selected && *selected < items.size()) {
        index = *selected;
    }
    ScriptResult r;
    r.out = line(items.at(index));
    return r;
}

// One line per item that holds every word: list number, item number and the
// item, as grep prints a line it finds; the exit code is grep's.
ScriptResult find(const Request &request, ListAccess &lists)
{
    const FindQuery query(request.text);
    ListFileCache cache;
    const FindAll::Result found = FindAll::search(query, lists.findScope(request.list), cache);
    ScriptResult r;
    for (const FindAll::Group &group : found.groups) {
        // Hits count from 0 and are printed from 1. The item's text is filled in last, so a "%1"
        // inside it is printed unchanged.
        for (int hit : group.hits)
            r.out += line(QStringLiteral("%1\t%2\t%3").arg(group.list).arg(hit + 1).arg(group.items->text(hit)));
    }
    // Only the message of failure() is used here, and its code 0 is dropped. The exit code is
    // settled below.
    for (qsizetype i = 0; i < found.unreadable.size(); ++i)
        r.err += failure(0, QStringLiteral("%1 cannot be read: %2").arg(found.unreadable.at(i), found.reasons.at(i))).err;
    // A file that could not be read outranks the number of hits: the lines found are still
    // printed, but the code tells that the search was incomplete.
    if (!found.unreadable.isEmpty())
        r.exitCode = CommandLine::BadArgument;
    else if (found.itemCount == 0)
        r.exitCode = CommandLine::Failed;
    return r;
}

ScriptResult listLines(ListAccess &lists)
{
    ScriptResult r;
    for (int n = 1; n <= 99; ++n) {
        const QString name = lists.listName(n);
        // A list is left out only when it has neither a file nor a name. A named list without a
        // file is printed with 0 items.
        if (!lists.listExists(n) && name.isEmpty())
            continue;
        r.out += line(QStringLiteral("%1\t%2\t%3").arg(n).arg(name).arg(lists.items(n).size()));
    }
    return r;
}

} // namespace

QByteArray ScriptResult::encode() const
{
    // Base64 keeps line breaks and zero bytes in the output from ending the line early. decode()
    // must read the fields in the order written here, with the exit code as 32 bits.
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << qint32(exitCode) << out << err;
    return bytes.toBase64();
}

std::optional<ScriptResult> ScriptResult::decode(const QByteArray &line)
{
    QByteArray bytes = QByteArray::fromBase64(line.trimmed());
    QDataStream s(bytes);
    ScriptResult r;
    qint32 code = 0;
    s >> code >> r.out >> r.err;
    // fromBase64() skips characters it does not know, so damage shows here, when the stream runs
    // short or cannot be read.
    if (s.status() != QDataStream::Ok)
        return std::nullopt;
    r.exitCode = code;
    return r;
}

namespace ScriptCommands {

ScriptResult run(const Request &request, ListAccess &lists)
{
    try {
        switch (request.action) {
        case CommandLine::Action::Add:
            return add(request, lists);
        case CommandLine::Action::Get:
            return get(request, lists);
        case CommandLine::Action::Find:
            return find(request, lists);
        case CommandLine::Action::Lists:
            return listLines(lists);
        // Actions that need a window, such as Show, end here too.
        default:
            return failure(CommandLine::BadArgument, QStringLiteral("not a list command"));
        }
    } catch (const AppError &error) {
        // The brackets belong to this piece, so an error without a path leaves no empty pair in
        // the message.
        const QString file = error.path().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error.path());
        return failure(CommandLine::Failed,
                       QStringLiteral("error %1%2: %3").arg(error.number()).arg(file, lowerFirst(error.description())));
    }
}

QByteArray cutMessage()
{
    return line(QStringLiteral("gleanbox: the text is cut to its first %1 characters").arg(TextRules::itemLengthLimit));
}

InputText inputText(const QByteArray &bytes, bool more)
{
    QByteArray text = bytes;
    if (more) {
        // The bytes stop where the reading stopped: a character of UTF-8 cut
        // there is left out, so the start is not read as Latin-1 for it.
        qsizetype lead = text.size() - 1;
        // Steps back over at most three continuation bytes to the one that starts the last
        // character. If the bytes end in E2 82, lead stops at E2, which calls for 3 bytes. Only 2
        // are there, so both are dropped.
        while (lead > 0 && lead > text.size() - 4 && (uchar(text.at(lead)) & 0xC0) == 0x80)
            --lead;
        // For an empty array lead is -1, and the byte must not be read.
        const uchar first = lead >= 0 ? uchar(text.at(lead)) : 0;
        const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (text.size() - lead < length)
            text.truncate(lead);
    } else if (text.endsWith("\r\n")) {
        // CR LF is tested before the single characters, or its CR would be left behind. Just one
        // line end goes: "a\n\n" keeps its first.
        text.chop(2);
    } else if (text.endsWith('\n') || text.endsWith('\r')) {
        text.chop(1);
    }
    const TextRules::Result rules = TextRules::filterCRLF(ListFile::decodeLine(text));
    // Input that went on past the bytes counts as cut, even if the filtered text fits the limit.
    return {rules.text, rules.cut || more};
}

InputText readInput(QIODevice &input)
{
    QByteArray bytes;
    while (bytes.size() < inputLimit) {
        // A pipe may hand over less than was asked for, so reading goes on until the limit is
        // reached or nothing more comes.
        const QByteArray piece = input.read(inputLimit - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    // The extra byte is read only at the limit and then thrown away. A shorter input has already
    // shown its end.
    const bool more = bytes.size() == inputLimit && !input.read(1).isEmpty();
    return inputText(bytes, more);
}

} // namespace ScriptCommands
