/*
 * Tests how clipboard changes reach the program, both through the Qt toolkit and through lines
 * printed by wl-paste. Some tests feed hand-made report lines to the parser, others set a
 * watcher's state by hand and check whether WatchedClipboard answers with the watcher's known text
 * or the system's. The rest run real watchers against the real QClipboard, with a shell script put
 * first on PATH in place of wl-paste. Those tests share the process's one clipboard and
 * environment, and a spy on a watcher is connected before start(), which may already report.
 */
#include "clipboardwatcher.h"
#include "fakeclipboard.h"
#include "qtclipboard.h"
#include "watchedclipboard.h"
#include "wlpastewatcher.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A watcher whose desktop the test decides.
class FakeWatcher : public ClipboardWatcher
{
public:
    // Observes nothing: changes come in through tell() alone.
    void start() override {}
    bool readsStaleWhenInactive() const override { return stale; }
    bool windowActive() const override { return active; }
    void tell(const QString &text)
    {
        // Only the text is set, so the other fields keep their defaults. Going through report() is
        // what makes the text the watcher's known one.
        ClipboardChange change;
        change.text = text;
        report(change);
    }
    bool stale = false;
    bool active = false;
};

// Builds one report line: a fixed prefix, then mark, hint and text, each in base64 and parted by
// colons. Base64 has neither colons nor line breaks, so a text of several lines still fits one
// line. With only the text "hello" the result is "gleanbox-clipboard:::aGVsbG8=".
QByteArray reportLine(const QByteArray &mark, const QByteArray &hint, const QByteArray &text)
{
    return "gleanbox-clipboard:" + mark.toBase64() + ':' + hint.toBase64() + ':' + text.toBase64();
}

// A folder that holds only a `wl-paste` running `script`, to put first on PATH.
struct FakeWlPaste
{
    explicit FakeWlPaste(const QByteArray &script)
    {
        QFile file(dir.filePath(QStringLiteral("wl-paste")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("no fake wl-paste");
        // The file is closed before it is run: Linux refuses to execute a file that is still open
        // for writing.
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The old PATH stays behind the new folder, so the script still finds programs such as
        // sleep.
        oldPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    ~FakeWlPaste() { qputenv("PATH", oldPath); }
    QTemporaryDir dir;
    QByteArray oldPath;
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table of rows for the
// slot of the same name, which then runs once per row.
class TestClipboardWatcher : public QObject
{
    Q_OBJECT

private slots:
    void parseReport_data();
    void parseReport();
    void titleReadsTheKnownText_data();
    void titleReadsTheKnownText();
    void ownTextsAreKnown();
    void ownCopiesCarryTheMark();
    void reportsOfWlPaste();
    void missingWlPasteIsLoggedAndFocusReadsTakeOver();
    void refusedWatchIsLogged();
};

void TestClipboardWatcher::parseReport_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ownCopy");
    QTest::addColumn<bool>("secret");

    // Asked for at run time, since only this mark makes a report an own copy; the row with the
    // mark "gleanbox 1" must come out as someone else's.
    const QByteArray mine = ClipboardChange::ownCopyMark();
    QTest::newRow("plain text") << reportLine("", "", "hello") << true << "hello" << false << false;
    QTest::newRow("line breaks and UTF-8") << reportLine("", "", "a\r\nb\n\xc3\xa9") << true
                                           << QString::fromUtf8("a\r\nb\n\xc3\xa9") << false << false;
    // An empty text is still a valid report, to be told apart from a line that is no report and
    // gives no value.
    QTest::newRow("no text") << reportLine("", "", "") << true << "" << false << false;
    QTest::newRow("own copy") << reportLine(mine, "", "mine") << true << "mine" << true << false;
    QTest::newRow("another running copy's mark") << reportLine("gleanbox 1", "", "theirs") << true << "theirs"
                                                 << false << false;
    QTest::newRow("secret") << reportLine("", "secret", "pw") << true << "pw" << false << true;
    // The hint may come with a line end after it and must still count as secret.
    QTest::newRow("secret with a line end") << reportLine("", "secret\n", "pw") << true << "pw" << false << true;
    QTest::newRow("other hint") << reportLine("", "public", "x") << true << "x" << false << false;
    QTest::newRow("not a report") << QByteArray("Warning: something") << false << "" << false << false;
    // Two fields follow the prefix here, an empty one and "aGk=", where a report has three.
    QTest::newRow("too few fields") << QByteArray("gleanbox-clipboard::aGk=") << false << "" << false << false;
    // Qt's base64 decoding skips foreign characters unless told to be strict, so "*!" would
    // otherwise pass as an empty text.
    QTest::newRow("bad base64") << QByteArray("gleanbox-clipboard:::*!") << false << "" << false << false;
}

void TestClipboardWatcher::parseReport()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QFETCH(bool, ownCopy);
    QFETCH(bool, secret);
    const std::optional<ClipboardChange> change = WlPasteWatcher::parseReport(line);
    QCOMPARE(change.has_value(), valid);
    if (!change)
        return;
    QCOMPARE(change->text, text);
    QCOMPARE(change->ownCopy, ownCopy);
    QCOMPARE(change->secret, secret);
}

void TestClipboardWatcher::titleReadsTheKnownText_data()
{
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("read");
    // The known text is read only when all three hold: the system's text can be stale, the window
    // is not active, and a text is known. Each later row breaks one of these and falls back to the
    // system's text.
    QTest::newRow("Wayland, another window focused") << true << false << true << "known";
    QTest::newRow("Wayland, window focused") << true << true << true << "system";
    QTest::newRow("Wayland, nothing known yet") << true << false << false << "system";
    QTest::newRow("X11, another window focused") << false << false << true << "system";
}

void TestClipboardWatcher::titleReadsTheKnownText()
{
    QFETCH(bool, stale);
    QFETCH(bool, active);
    QFETCH(bool, known);
    QFETCH(QString, read);
    FakeClipboard system;
    system.put(QStringLiteral("system"));
    FakeWatcher watcher;
    watcher.stale = stale;
    watcher.active = active;
    // Told before the board exists, so the board has to ask the watcher at reading time and cannot
    // rely on signals heard since.
    if (known)
        watcher.tell(QStringLiteral("known"));
    WatchedClipboard board(system, watcher);
    QCOMPARE(board.text(), read);
}

void TestClipboardWatcher::ownTextsAreKnown()
{
    FakeClipboard system;
    FakeWatcher watcher;
    // With stale set and active left false, text() prefers the known text. Nothing calls tell()
    // here, so setText() itself has to let the watcher know.
    watcher.stale = true;
    WatchedClipboard board(system, watcher);
    board.setText(QStringLiteral("put here"));
    QCOMPARE(system.held(), QStringLiteral("put here"));
    QCOMPARE(board.text(), QStringLiteral("put here"));
    board.clear();
    // Clearing makes the empty text the known one; it does not go back to "nothing known".
    QVERIFY(watcher.hasKnownText());
    QCOMPARE(board.text(), QString());
}

void TestClipboardWatcher::ownCopiesCarryTheMark()
{
    // What the program's clipboard puts there is read back as its own copy.
    QtClipboardWatcher watcher(false);
    QSignalSpy changes(&watcher, &ClipboardWatcher::changed);
    watcher.start();
    // The first report comes from within start(), so it is counted without waiting for the event
    // loop.
    QCOMPARE(changes.size(), 1);
    QVERIFY(changes[0][0].value<ClipboardChange>().initial);
    QtClipboard board;
    board.setText(QStringLiteral("marked"));
    QCOMPARE(board.text(), QStringLiteral("marked"));
    // At least two, and then the last: the count may go higher if the platform signals one change
    // more than once.
    QTRY_VERIFY(changes.size() >= 2);
    ClipboardChange last = changes.last()[0].value<ClipboardChange>();
    QCOMPARE(last.text, QStringLiteral("marked"));
    QVERIFY(last.ownCopy);
    QVERIFY(!last.initial);
    // Put there by this same process but past QtClipboard, so without the mark: the mark decides
    // what is an own copy, not the process.
    QGuiApplication::clipboard()->setText(QStringLiteral("unmarked"));
    QTRY_COMPARE(changes.last()[0].value<ClipboardChange>().text, QStringLiteral("unmarked"));
    QVERIFY(!changes.last()[0].value<ClipboardChange>().ownCopy);
}

void TestClipboardWatcher::reportsOfWlPaste()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("there before"));
    // wl-paste tells of the selection it finds, then of each new one; other
    // lines it writes are no reports.
    FakeWlPaste fake("echo '" + reportLine("", "", "there before") + "'\necho 'noise'\necho '"
                     + reportLine("", "", "two\nlines") + "'\necho '" + reportLine("", "secret", "pw")
                     + "'\nexec sleep 30\n");
    // The toolkit is passed in, so the wl-paste path is taken whatever platform the test runs on.
    // The script ends in "exec sleep", which keeps the child alive for watching() and leaves no
    // separate shell process.
    WlPasteWatcher watcher(WlPasteWatcher::Toolkit::Wayland);
    QSignalSpy changes(&watcher, &ClipboardWatcher::changed);
    watcher.start();
    // One read by the toolkit and three reports make four; the "noise" line adds none.
    QTRY_COMPARE(changes.size(), 4);
    QVERIFY(watcher.watching());
    const auto at = [&](int k) { return changes[k][0].value<ClipboardChange>(); };
    QVERIFY(at(0).initial); // the toolkit's first read
    QVERIFY(at(1).initial); // wl-paste's first report: the same text
    QCOMPARE(at(2).text, QStringLiteral("two\nlines"));
    QVERIFY(!at(2).initial);
    QVERIFY(at(3).secret);
    // A secret text becomes the known text like any other.
    QCOMPARE(watcher.knownText(), QStringLiteral("pw"));
    // While wl-paste watches, the toolkit's own signal is not followed twice.
    // The watcher hears the signal before a spy connected after it.
    QSignalSpy toolkit(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QGuiApplication::clipboard()->setText(QStringLiteral("toolkit"));
    QTRY_VERIFY(toolkit.size() >= 1);
    QCOMPARE(changes.size(), 4);
}

void TestClipboardWatcher::missingWlPasteIsLoggedAndFocusReadsTakeOver()
{
    const QByteArray oldPath = qgetenv("PATH");
    QTemporaryDir empty;
    // An empty folder as the whole PATH leaves no wl-paste to be found, even where one is
    // installed.
    qputenv("PATH", empty.path().toLocal8Bit());
    WlPasteWatcher watcher(WlPasteWatcher::Toolkit::Wayland);
    QSignalSpy ended(&watcher, &WlPasteWatcher::watchEnded);
    QSignalSpy changes(&watcher, &ClipboardWatcher::changed);
    // Has to be set up before start(). Qt Test also fails the test if the message never comes, so
    // this checks the logging too.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Gleanbox: wl-paste \\(from wl-clipboard\\) was not "
                                                           "found, .*install wl-clipboard")));
    watcher.start();
    QTRY_COMPARE(ended.size(), 1);
    qputenv("PATH", oldPath);
    QVERIFY(!watcher.watching());
    // With no wl-paste running, a change now has to arrive through the toolkit's own signal.
    QGuiApplication::clipboard()->setText(QStringLiteral("read by the toolkit"));
    QTRY_COMPARE(changes.last()[0].value<ClipboardChange>().text, QStringLiteral("read by the toolkit"));
}

void TestClipboardWatcher::refusedWatchIsLogged()
{
    // The script fails as wl-paste does when it cannot watch: a reason on stderr and exit code 1.
    // The expected warning holds both.
    FakeWlPaste fake("echo 'Watch mode requires a compositor that supports the data-control protocol' >&2\nexit 1\n");
    WlPasteWatcher watcher(WlPasteWatcher::Toolkit::Wayland);
    QSignalSpy ended(&watcher, &WlPasteWatcher::watchEnded);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^Gleanbox: wl-paste --watch ended \\(exit code 1: Watch mode requires")));
    watcher.start();
    QTRY_COMPARE(ended.size(), 1);
    QVERIFY(!watcher.watching());
}

// Makes a QGuiApplication, or one derived from it, which QClipboard cannot work without.
QTEST_MAIN(TestClipboardWatcher)
#include "tst_clipboardwatcher.moc"
