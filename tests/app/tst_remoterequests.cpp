#include "clipboardcapture.h"
#include "command.h"
#include "commandline.h"
#include "feedback.h"
#include "settings.h"
#include "instancechannel.h"
#include "liststore.h"
#include "remoterequests.h"
#include "scriptcommands.h"
#include "testapp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using CommandLine::Action;
using CommandLine::Request;

namespace {

// A command line calling the running window from a thread of its own, while
// the test's thread runs the window's events.
class Caller
{
public:
    Caller(const QString &endpoint, const Request &request, int answerMs = 10000)
        : m_thread([this, endpoint, answerMs, line = request.encode()] {
              m_reply = InstanceChannel::ask(endpoint, line, 2000, answerMs);
              m_done = true;
          })
    {
    }
    ~Caller() { m_thread.join(); }
    bool done() const { return m_done; }
    std::optional<ScriptResult> result() const
    {
        if (m_reply.outcome != InstanceChannel::Outcome::Answered)
            return std::nullopt;
        return ScriptResult::decode(m_reply.answer);
    }

private:
    InstanceChannel::Reply m_reply;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

Request request(Action action, const QString &text = QString(), int list = 0)
{
    Request r;
    r.action = action;
    r.text = text;
    r.list = list;
    return r;
}

} // namespace

class TestRemoteRequests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aStartShowAndQuit_data();
    void aStartShowAndQuit();
    void aStartHandsOverItsCaptureChoice_data();
    void aStartHandsOverItsCaptureChoice();
    void aStartCopiesItsItemInTheRunningWindow_data();
    void aStartCopiesItsItemInTheRunningWindow();
    void aStartItemUnderABoxIsToldNotCopied();
    void addShowsTheItemAtOnce();
    void getGivesTheSelectedItem();
    void addToAnotherListWritesItsFile();
    void aFullListRefuses();
    void aRequestIsServedWhileABoxIsOpen();

private:
    ScriptResult call(const Request &r)
    {
        Caller caller(m_endpoint, r);
        if (!QTest::qWaitFor([&] { return caller.done(); }, 15000))
            qFatal("the call did not end");
        const std::optional<ScriptResult> result = caller.result();
        if (!result)
            qFatal("no answer");
        return *result;
    }

    QTemporaryDir m_runtime;
    QString m_endpoint;
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<InstanceServer> m_server;
    std::unique_ptr<RemoteRequests> m_remote;
    int m_raised = 0;
    int m_closed = 0;
};

void TestRemoteRequests::init()
{
    m_t = std::make_unique<TestApp>();
    openList(*m_t, "a\r\nb");
    m_t->app.errors().setAppReady(true);
    m_t->app.list().listProcess(qint16(-1), ListOp::Load);
    m_endpoint = m_runtime.filePath(QStringLiteral("window.socket"));
    m_server = std::make_unique<InstanceServer>(Request::lineLimit());
    QVERIFY(m_server->listen(m_endpoint));
    m_raised = 0;
    m_closed = 0;
    App &app = m_t->app;
    const RemoteRequestLogic logic{app.errors(), app.runner(), app.capture(),
                                   WindowLists{app.folders(), app.list(), app.lists(), app.intake()}};
    m_remote = std::make_unique<RemoteRequests>(logic, *m_server, [this] { ++m_raised; }, [this] { ++m_closed; });
}

void TestRemoteRequests::cleanup()
{
    m_remote.reset();
    m_server.reset();
    m_t.reset();
}

void TestRemoteRequests::aStartShowAndQuit_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("raised");
    QTest::addColumn<int>("closed");
    QTest::newRow("a second start") << int(Action::Window) << 1 << 0;
    QTest::newRow("--show") << int(Action::Show) << 1 << 0;
    QTest::newRow("--quit") << int(Action::Quit) << 0 << 1;
}

// A second start and --show bring the window forward; --quit closes it, once
// the caller has its answer.
void TestRemoteRequests::aStartShowAndQuit()
{
    QFETCH(int, action);
    QFETCH(int, raised);
    QFETCH(int, closed);
    const ScriptResult r = call(request(Action(action)));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray());
    QTRY_COMPARE(m_closed, closed);
    QCOMPARE(m_raised, raised);
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("a\r\nb"));
}

void TestRemoteRequests::aStartHandsOverItsCaptureChoice_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("status");
    QTest::newRow("--capture 3 while off") << 0 << 3 << QStringLiteral("capture list 3");
    QTest::newRow("--capture 3 while on list 5") << 5 << 3 << QStringLiteral("capture list 3");
    QTest::newRow("--capture off while on list 5") << 5 << 0 << QStringLiteral("capture off");
}

// A later start with --capture changes the running window's history list at
// once: the next clipboard text goes where it says, the status line tells
// it, the settings keep it; the window still comes forward.
void TestRemoteRequests::aStartHandsOverItsCaptureChoice()
{
    QFETCH(int, before);
    QFETCH(int, choice);
    QFETCH(QString, status);
    m_t->app.capture().setCaptureList(before);
    Request start = request(Action::Window);
    start.capture = choice;
    QCOMPARE(call(start).exitCode, 0);
    QCOMPARE(m_raised, 1);
    QCOMPARE(m_t->app.capture().captureList(), choice);
    QCOMPARE(m_t->app.feedback().status(), status);

    const QString text = QStringLiteral("copied elsewhere");
    m_t->clipboard.put(text);
    ClipboardChange change;
    change.text = text;
    m_t->app.capture().clipboardChanged(change);
    for (int list : {3, 5}) {
        const QString path = m_t->progFile(QStringLiteral("Gleanbox%1.txt").arg(list));
        QCOMPARE(QFile::exists(path), list == choice);
        if (list == choice)
            QCOMPARE(readBytes(path), text.toUtf8());
    }

    m_t->app.settings().saveSettings();
    const QByteArray saved = readBytes(m_t->app.folders().settingsPath());
    if (choice)
        QVERIFY2(saved.contains("\r\ncapture=3\r\n"), saved.constData());
    else
        QVERIFY2(!saved.contains("capture="), saved.constData());
}

void TestRemoteRequests::aStartCopiesItsItemInTheRunningWindow_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("clipboard"); // null: not copied
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("item 1") << QStringList{"1"} << "a" << 0 << 0;
    QTest::newRow("item 2, rounded") << QStringList{"2.4"} << "b" << 1 << 0;
    QTest::newRow("a word is ignored, as at a start") << QStringList{"help"} << QString() << 1 << 0;
    QTest::newRow("out of range") << QStringList{"99999"} << QString() << 1 << int(CommandLine::BadArgument);
}

// "gleanbox 2" with a window running: the window selects and copies item 2
// as a start would have, and the caller learns what happened.
void TestRemoteRequests::aStartCopiesItsItemInTheRunningWindow()
{
    QFETCH(QStringList, words);
    QFETCH(QString, clipboard);
    QFETCH(int, selected);
    QFETCH(int, exitCode);
    m_t->clipboard.put(QStringLiteral("before"));
    Request start = request(Action::Window);
    start.startWords = words;
    const ScriptResult r = call(start);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.err.isEmpty(), exitCode == 0);
    QCOMPARE(m_raised, 1);
    QCOMPARE(m_t->clipboard.held(), clipboard.isNull() ? QStringLiteral("before") : clipboard);
    QCOMPARE(int(m_t->app.list().currentItem()), selected);
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("a\r\nb"));
}

// A box waits for the user: the start item is not copied under it, and the
// caller is told so.
void TestRemoteRequests::aStartItemUnderABoxIsToldNotCopied()
{
    std::optional<ScriptResult> answer;
    m_t->desk.onMessage = [&] {
        Request start = request(Action::Window);
        start.startWords = QStringList{"1"};
        Caller caller(m_endpoint, start, 2000);
        if (QTest::qWaitFor([&] { return caller.done(); }, 5000))
            answer = caller.result();
    };
    m_t->clipboard.put(QStringLiteral("before"));
    m_t->desk.answers << MessageAnswer::No;
    QVERIFY(m_t->app.runner().run({Command::Sort}));
    QVERIFY(answer);
    QCOMPARE(answer->exitCode, int(CommandLine::Failed));
    QVERIFY2(answer->err.contains("was not copied"), answer->err.constData());
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("before"));
}

// The window adds the item as its own new item: it is in the file, in the
// list the window shows and selected, with no wait for the timer.
void TestRemoteRequests::addShowsTheItemAtOnce()
{
    const ScriptResult r = call(request(Action::Add, QStringLiteral("from\r\nthe command line")));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    ListStore &list = m_t->app.list();
    QCOMPARE(readBytes(list.listPath()), QByteArray("a\r\nb\r\nfrom the command line"));
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(2), QStringLiteral("from the command line"));
    QCOMPARE(list.indexOfRow(list.selectedRow()), 2);
    QCOMPARE(m_raised, 0);
}

void TestRemoteRequests::getGivesTheSelectedItem()
{
    ListStore &list = m_t->app.list();
    list.recordSelection(list.rowOfIndex(0));
    QCOMPARE(call(request(Action::Get)).out, QByteArray("a\n"));
    Request second = request(Action::Get);
    second.item = 2;
    QCOMPARE(call(second).out, QByteArray("b\n"));
    const ScriptResult lists = call(request(Action::Lists));
    QCOMPARE(lists.out, QByteArray("1\t\t2\n"));
}

void TestRemoteRequests::addToAnotherListWritesItsFile()
{
    const ScriptResult r = call(request(Action::Add, QStringLiteral("elsewhere"), 2));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readBytes(m_t->progFile(QStringLiteral("Gleanbox2.txt"))), QByteArray("elsewhere"));
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("a\r\nb"));
    QCOMPARE(m_t->app.list().count(), 2);
}

void TestRemoteRequests::aFullListRefuses()
{
    const QByteArray full = numberedLines(1, 1000);
    writeBytes(m_t->app.list().listPath(), full);
    m_t->app.list().listProcess(qint16(-1), ListOp::Load);
    const ScriptResult r = call(request(Action::Add, QStringLiteral("one more")));
    QCOMPARE(r.exitCode, int(CommandLine::ListFull));
    QCOMPARE(r.err, QByteArray("gleanbox: list 1 is full (1000 items): nothing added\n"));
    QCOMPARE(readBytes(m_t->app.list().listPath()), full);
    // The window says so as well, as for a paste.
    QCOMPARE(m_t->desk.timed.last().text, QStringLiteral("List limited to 1000 items"));
}

// A command line never waits on the user: with "Sort cannot be undone.
// Proceed?" open, its item goes into the list file and --get answers, each
// within the 2 s a caller waits. The sort, once answered, finds the file
// changed as by any other program, and leaves it (and the new item) alone.
void TestRemoteRequests::aRequestIsServedWhileABoxIsOpen()
{
    writeBytes(m_t->app.list().listPath(), "b\r\na");
    m_t->app.list().listProcess(qint16(-1), ListOp::Load);
    std::optional<ScriptResult> added;
    std::optional<ScriptResult> got;
    bool inTime = true;
    m_t->desk.onMessage = [&] {
        if (m_t->desk.messages.size() > 1)
            return;
        // The box's own event loop runs while the user thinks.
        Caller add(m_endpoint, request(Action::Add, QStringLiteral("c")), 2000);
        inTime = QTest::qWaitFor([&] { return add.done(); }, 5000) && inTime;
        added = add.result();
        Caller get(m_endpoint, request(Action::Get), 2000);
        inTime = QTest::qWaitFor([&] { return get.done(); }, 5000) && inTime;
        got = get.result();
    };
    m_t->desk.answers << MessageAnswer::Yes;
    QVERIFY(m_t->app.runner().run({Command::Sort}));
    QVERIFY(inTime);
    QVERIFY(added);
    QCOMPARE(added->exitCode, 0);
    QVERIFY(got);
    // The item the window has selected, read from the file.
    QCOMPARE(got->out, QByteArray("a\n"));
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("b\r\na\r\nc"));
    QCOMPARE(m_t->desk.messages.size(), 2);
    QVERIFY(m_t->desk.messages.last().text.contains(QStringLiteral("changed by another program")));
}

QTEST_GUILESS_MAIN(TestRemoteRequests)
#include "tst_remoterequests.moc"
