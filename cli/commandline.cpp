/*
 * Turns the program's arguments into a Request, and a Request into one line of text and back.
 * parse() walks the words once: options go through the table of options(), whose functions write
 * into the request, and the other words are collected. Only then does checkCombination() judge the
 * whole and takeTexts() hand the words to the action. Errors travel as text, empty for success,
 * and parse() stops at the first one. encode() and decode() must write and read the fields in the
 * same order.
 */
#include "commandline.h"

#include "capturerules.h"
#include "findquery.h"
#include "textrules.h"

#include <QDataStream>
#include <QIODevice>

namespace CommandLine {

namespace {

// Window is the default and so also means that no command was read yet. Any second command is
// refused, even the same one: "--add --add" fails, and the first action stays in `r`.
QString setAction(Request &r, Action action, const QString &name)
{
    if (r.action != Action::Window)
        return QStringLiteral("%1 cannot be combined with another command").arg(name);
    r.action = action;
    return QString();
}

// A whole decimal number in first..last, or nothing.
int numberIn(const QString &text, int first, int last)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // toInt() itself accepts a plus sign, so that is refused here, while the range refuses a
    // minus. Zero can stand for nothing only as long as `first` is above 0, as it is for both
    // callers.
    if (!ok || text.startsWith(QLatin1Char('+')) || n < first || n > last)
        return 0;
    return n;
}

QString listOption(Request &r, const QString &value)
{
    r.list = numberIn(value, 1, 99);
    return r.list ? QString() : QStringLiteral("--list takes a list number from 1 to 99, not \"%1\"").arg(value);
}

QString itemOption(Request &r, const QString &value)
{
    r.item = numberIn(value, 1, 1000);
    return r.item ? QString() : QStringLiteral("--item takes an item number from 1 to 1000, not \"%1\"").arg(value);
}

QString captureOption(Request &r, const QString &value)
{
    r.capture = CaptureRules::listFromOption(value);
    // This asks whether a value is held, not whether it is zero: a held 0 counts as given, and
    // only an empty result gives the message.
    return r.capture ? QString()
                     : QStringLiteral("--capture takes a list number from 1 to 99, or off (not \"%1\")").arg(value);
}

QString folderOption(Request &r, const QString &value)
{
    // An empty folder in the request means that none was given, so "--folder=" must not pass
    // silently.
    if (value.isEmpty())
        return QStringLiteral("--folder takes a folder");
    r.folder = value;
    return QString();
}

// Checks what only makes sense with some actions, once every word is read.
QString checkCombination(const Request &r, const QStringList &texts)
{
    // These options may stand before their command, as in "--list 3 --add x", so their fit cannot
    // be judged while the words are still being read.
    const bool listCommand = r.action == Action::Add || r.action == Action::Get || r.action == Action::Find;
    if (r.list && !listCommand)
        return QStringLiteral("--list goes with --add, --get or --find");
    if (r.capture && r.action != Action::Window)
        return QStringLiteral("--capture goes with starting the window");
    if (r.item && r.action != Action::Get)
        return QStringLiteral("--item goes with --get");
    if (r.action == Action::Add && texts.size() > 1)
        return QStringLiteral("--add takes one text (quote a text with spaces): \"%1\"").arg(texts.at(1));
    if (r.action == Action::Find && FindQuery(texts.join(QLatin1Char(' '))).isEmpty())
        return QStringLiteral("--find needs the words to look for");
    // What remains here are the commands that take no words, so "--lists x" is refused with a
    // message naming "x".
    if (r.action != Action::Add && r.action != Action::Window && r.action != Action::Find && !texts.isEmpty())
        return QStringLiteral("unexpected argument \"%1\"").arg(texts.first());
    return QString();
}

// A dash and a letter: "-h", "-help", "-x". A lone "-" (standard input) and
// a negative number are texts.
bool isShortOption(const QString &word)
{
    return word.size() >= 2 && word.at(0) == QLatin1Char('-') && word.at(1).isLetter();
}

} // namespace

// The table is built at the first call and then shared by the parser and usage(), so a new row is
// both understood and listed in the help, in this order. An empty value name makes applyOption()
// refuse a value. The apply functions are plain pointers, so a lambda here cannot capture
// anything.
const QList<Option> &options()
{
    static const QList<Option> table{
        {QStringLiteral("--add"), QString(),
         QStringLiteral("append TEXT (or standard input, for - or no TEXT) as one item"),
         [](Request &r, const QString &) { return setAction(r, Action::Add, QStringLiteral("--add")); }},
        {QStringLiteral("--get"), QString(),
         QStringLiteral("print an item: --item K, else the selected item of the running window, else the newest"),
         [](Request &r, const QString &) { return setAction(r, Action::Get, QStringLiteral("--get")); }},
        {QStringLiteral("--find"), QString(),
         QStringLiteral("print the items holding all WORDS, as the find window finds them"),
         [](Request &r, const QString &) { return setAction(r, Action::Find, QStringLiteral("--find")); }},
        {QStringLiteral("--lists"), QString(), QStringLiteral("print each list's number, name and item count"),
         [](Request &r, const QString &) { return setAction(r, Action::Lists, QStringLiteral("--lists")); }},
        {QStringLiteral("--list"), QStringLiteral("N"),
         QStringLiteral("the list (1..99) for --add, --get and --find; default: the current list (--find: all)"),
         listOption},
        {QStringLiteral("--item"), QStringLiteral("K"),
         QStringLiteral("the item for --get, counted from the first line of the list file"), itemOption},
        {QStringLiteral("--folder"), QStringLiteral("DIR"),
         QStringLiteral("the lists folder (also the variable GLEANBOX_FOLDER)"), folderOption},
        {QStringLiteral("--capture"), QStringLiteral("N|off"),
         QStringLiteral("the window keeps the clipboard history in list N (saved), or none"), captureOption},
        {QStringLiteral("--show"), QString(), QStringLiteral("bring the running window forward"),
         [](Request &r, const QString &) { return setAction(r, Action::Show, QStringLiteral("--show")); }},
        {QStringLiteral("--quit"), QString(),
         QStringLiteral("close the running window as its close button does (settings saved)"),
         [](Request &r, const QString &) { return setAction(r, Action::Quit, QStringLiteral("--quit")); }},
        {QStringLiteral("--help"), QString(), QStringLiteral("print this text"),
         [](Request &r, const QString &) { return setAction(r, Action::Help, QStringLiteral("--help")); }},
        {QStringLiteral("--version"), QString(), QStringLiteral("print the version"),
         [](Request &r, const QString &) { return setAction(r, Action::Version, QStringLiteral("--version")); }},
    };
    return table;
}

namespace {

// The option named `name`; null when there is none.
const Option *optionNamed(const QString &name)
{
    const Option *option = nullptr;
    for (const Option &o : options()) {
        if (o.name == name)
            option = &o;
    }
    return option;
}

// Applies the option `word` (--name or --name=value) to `r`, its value taken
// from the argument after it (moving `i` on) when the word has none. Returns
// the error, empty when there is none.
QString applyOption(const QString &word, const QStringList &arguments, qsizetype &i, Request &r)
{
    // Only the first equals sign divides the word: "--folder=/a=b" gives the folder "/a=b".
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? word : word.left(equals);
    const Option *option = optionNamed(name);
    if (!option)
        return QStringLiteral("unknown option \"%1\"").arg(name);
    QString value;
    if (option->valueName.isEmpty()) {
        if (equals >= 0)
            return QStringLiteral("%1 takes no value").arg(name);
    } else if (equals >= 0) {
        value = word.mid(equals + 1);
    } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it looks like, even with leading dashes, and moving
        // `i` keeps parse() from reading it a second time.
        value = arguments.at(++i);
    } else {
        return QStringLiteral("%1 needs a value %2").arg(name, option->valueName);
    }
    return option->apply(r, value);
}

// The words that are no options, as the action takes them.
void takeTexts(Request &r, const QStringList &texts)
{
    if (r.action == Action::Add) {
        // checkCombination() has left at most one text here, so the first is the whole of it. A
        // lone "-" means standard input even after "--".
        r.textFromInput = texts.isEmpty() || texts.first() == QStringLiteral("-");
        if (!r.textFromInput)
            r.text = texts.first();
    } else if (r.action == Action::Find) {
        r.text = texts.join(QLatin1Char(' '));
    } else if (r.action == Action::Window) {
        r.startWords = texts;
    }
}

} // namespace

Parsed parse(const QStringList &arguments)
{
    Parsed parsed;
    Request &r = parsed.request;
    QStringList texts;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString word = arguments.at(i);
        if (!optionsEnded && isShortOption(word)) {
            // The short forms every command-line user tries first; any
            // other is a mistake, not a start item to ignore.
            if (word == QStringLiteral("-h"))
                word = QStringLiteral("--help");
            else if (word == QStringLiteral("-V"))
                word = QStringLiteral("--version");
            else {
                parsed.error = QStringLiteral("unknown option \"%1\"").arg(word);
                return parsed;
            }
        }
        // Texts and options may be mixed. After "--" each word is a text, so "--add -- --x" adds
        // "--x".
        if (optionsEnded || !word.startsWith(QStringLiteral("--"))) {
            texts.append(word);
            continue;
        }
        if (word == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        parsed.error = applyOption(word, arguments, i, r);
        if (!parsed.ok())
            return parsed;
    }
    // The texts move into the request only after this check, as takeTexts() would drop a second
    // text of --add unnoticed.
    parsed.error = checkCombination(r, texts);
    if (parsed.ok())
        takeTexts(r, texts);
    return parsed;
}

QString usage()
{
    QString out = QStringLiteral(
        "Usage: gleanbox [--folder DIR] [--capture N|off] [ITEM]\n"
        "       gleanbox [--folder DIR] --add [--list N] [TEXT | -]\n"
        "       gleanbox [--folder DIR] --get [--list N] [--item K]\n"
        "       gleanbox [--folder DIR] --find [--list N] WORDS...\n"
        "       gleanbox [--folder DIR] --lists\n"
        "       gleanbox [--folder DIR] --show | --quit\n"
        "       gleanbox --help | -h | --version | -V\n"
        "\n"
        "Without a command it starts the window, copying item ITEM when given; a\n"
        "second start on the same lists folder brings the running window forward\n"
        "(handing it ITEM and the choice of --capture).\n"
        "The commands go through the running window when there is one, else they\n"
        "read and write the list files themselves. Data goes to standard output,\n"
        "messages to standard error.\n"
        "\n"
        "Options:\n");
    for (const Option &o : options()) {
        QString head = o.name + (o.valueName.isEmpty() ? QString() : QLatin1Char(' ') + o.valueName);
        // The width of -16 pads on the right: "--list N" has 8 characters and gets 8 spaces. The
        // longest head, "--capture N|off", has 15, so the help column stays straight.
        out += QStringLiteral("  %1 %2\n").arg(head, -16).arg(o.help);
    }
    out += QStringLiteral(
        "\n"
        "Exit codes: 0 done; 1 the command failed (a file error, no such item, an\n"
        "empty text, no window for --show or --quit); 2 a bad argument;\n"
        "3 the list is full (1000 items), nothing added; 4 another copy holds the\n"
        "lists folder but does not answer.\n"
        "--find prints list number, item number and item, a tab between them, and\n"
        "exits as grep does: 0 something matched, 1 nothing did, 2 a bad argument\n"
        "or a list file that cannot be read.\n");
    return out;
}

// The line carries the action as its number in the enum, so reordering Action changes what a line
// means to a copy built with another order. The numbers go out as qint32 to fix their width.
// Base64 leaves no line break, whatever the text holds.
QByteArray Request::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(action) << folder << qint32(list) << qint32(item) << text << textFromInput << startWords;
    // Added last, so a line without it still reads: no capture choice.
    out << qint32(capture.value_or(-1));
    return bytes.toBase64();
}

namespace {

// The words as the stream writes a list of texts, read without trusting
// their count: the stream's own reader makes room for as many as it says,
// and a damaged line of a few bytes could ask for gigabytes.
void readWords(QDataStream &in, QStringList &words)
{
    quint32 count = 0;
    in >> count;
    // Each word takes its 4-byte length at least.
    if (in.status() != QDataStream::Ok || count > quint64(in.device()->bytesAvailable()) / 4) {
        // With 40 bytes left a count of 11 is already refused, as 40 / 4 = 10. The bad status
        // makes decode() discard the whole request.
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString word;
        in >> word;
        words.append(word);
    }
}

} // namespace

Request Request::decode(const QByteArray &line)
{
    Request r;
    // fromBase64() by default skips characters that do not belong rather than failing, so damage
    // shows only in the stream status and the ranges below.
    QByteArray bytes = QByteArray::fromBase64(line.trimmed());
    QDataStream in(bytes);
    qint32 action = 0;
    qint32 list = 0;
    qint32 item = 0;
    in >> action >> r.folder >> list >> item >> r.text >> r.textFromInput;
    readWords(in, r.startWords);
    qint32 capture = -1;
    if (in.status() == QDataStream::Ok && !in.atEnd())
        in >> capture;
    // The list and item ranges are those parse() keeps, with 0 allowed for one not given. Show
    // must stay the last action: one added after it would be taken for damage until this bound
    // moves.
    if (in.status() != QDataStream::Ok || action < qint32(Action::Window) || action > qint32(Action::Show)
        || list < 0 || list > 99 || item < 0 || item > 1000 || capture < -1 || capture > 99) {
        // A fresh request is returned so that no field already read from a damaged line gets
        // through.
        Request damaged;
        damaged.action = Action::Help;
        return damaged;
    }
    r.action = Action(action);
    r.list = list;
    r.item = item;
    // A -1 leaves the optional empty, while 0 is kept as a choice of its own, off.
    if (capture >= 0)
        r.capture = capture;
    return r;
}

qsizetype Request::lineLimit()
{
    // A text travels as UTF-16, the line in base64; the rest of the request
    // (a folder's path, the numbers) fits in the framing.
    constexpr qsizetype framing = 64 * 1024;
    // Base64 makes 4 characters of every 3 bytes, and the + 1 covers a last group that is not
    // full: 4 bytes give 4 * (4 / 3 + 1) = 8 characters. Each UTF-16 unit counts 2 bytes.
    return 4 * ((2 * TextRules::itemLengthLimit + framing) / 3 + 1);
}

} // namespace CommandLine
