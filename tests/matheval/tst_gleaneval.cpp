// glean-eval as a user runs it: arguments, standard input, output and exit status.

#include <QProcess>
#include <QtTest>

// Starts glean-eval as a process of its own and compares its output and exit status with exact
// expected values. The tests go through run(), which feeds standard input, waits and collects the
// outcome in a Run. Arguments form one expression; without them the program reads an expression
// per line from standard input. The status is 0 when every expression gave a result, 1 when one
// failed and 2 for wrong usage. Evaluation messages go to standard output, the usage text to
// standard error.
class TestGleanEval : public QObject
{
    Q_OBJECT

private slots:
    void singleExpression_data();
    void singleExpression();
    void sessionFromStandardInput();
    void sessionExitStatus_data();
    void sessionExitStatus();
    void tokenListing();
    void traceLines();
    void usageErrors_data();
    void usageErrors();

private:
    struct Run
    {
        // Stays -1 if the program does not start, finish in time or exit normally; no test expects
        // that value.
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Run run(const QStringList &arguments, const QByteArray &input = QByteArray());
};

TestGleanEval::Run TestGleanEval::run(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    // The macro has to expand to a string literal. The arguments go over as a list without a
    // shell, so *, < and blanks reach the program unchanged.
    process.start(QStringLiteral(GLEAN_EVAL_PATH), arguments);
    Run result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    // Gives the program its end of input; with the channel left open, a session would go on
    // waiting until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Lets the killed process end before the QProcess object is destroyed.
        process.waitForFinished();
        return result;
    }
    // After a crash exitCode() has no meaning, so the result is -1 instead.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The standardised form comes first, then the result or message; an invalid character or adjacent
// signs leave the message alone. Several arguments are joined with blanks, and -- ends the
// options, so --1 is taken as an expression.
void TestGleanEval::singleExpression_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("stored example")
        << QStringList{"int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)"}
        << "int ( 57 ^ 2.09 ) mod 3 - sin ( 0.1736 + pi / 3 ) + 1 / ( 1 - 1 / 1.067 ^ 23 )\n"
           "0.350980360306356\n"
        << 0;
    QTest::newRow("standardised") << QStringList{"007 + .50"} << "7 + 0.5\n7.5\n" << 0;
    QTest::newRow("words joined") << QStringList{"2", "*", "3"} << "2 * 3\n6\n" << 0;
    QTest::newRow("leading minus is an expression") << QStringList{"-2 * 3"} << "-2 * 3\n-6\n" << 0;
    QTest::newRow("after double dash") << QStringList{"--", "--1"} << "Syntax - adjacent signs\n" << 1;
    QTest::newRow("variable") << QStringList{"--var", "x=3", "<x> * 2"}
                              << "<x> * 2\nwhere    <x> = 3\n6\n" << 0;
    // The name may carry its angle brackets and a capital letter, and blanks around the value do
    // not matter.
    QTest::newRow("variable by full name") << QStringList{"--var=<Y>= 4 ", "<y> + 1"}
                                           << "<y> + 1\nwhere    <y> = 4\n5\n" << 0;
    QTest::newRow("variable not supplied") << QStringList{"--var", "x=3", "<x> + <y>"}
                                           << "<x> + <y>\nMissing variable value\n" << 1;
    QTest::newRow("variable not a number") << QStringList{"--var", "x=abc", "<x> + 1"}
                                           << "<x> + 1\nMissing variable value\n" << 1;
    QTest::newRow("error") << QStringList{"1 / 0"} << "1 / 0\nzero divide\n" << 1;
    QTest::newRow("too large") << QStringList{"10 ^ 200 * 10 ^ 200"}
                               << "10 ^ 200 * 10 ^ 200\nResult out of range\n" << 1;
    QTest::newRow("invalid character") << QStringList{"2 # 3"} << "Invalid character at position 3\n"
                                       << 1;
    QTest::newRow("empty") << QStringList{"  "} << "Enter a math expression\n" << 1;
}

void TestGleanEval::singleExpression()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    const Run result = run(arguments);
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, exitCode);
}

// Values from --var are matched by name: <b> * 10 gives 20 from b=2, where the first slot's
// remembered 1 would give 10. An empty line gets a message and the session goes on.
void TestGleanEval::sessionFromStandardInput()
{
    // The remembered value of the first slot is offered again but not taken:
    // without a --var, glean-eval answers like a user backing out.
    const Run result = run({"--var", "a=1", "--var", "b=2"},
                           "<a> + <b>\n\n<b> * 10\n2 ^ 3 ^ 2\n<c> + 1\n");
    QCOMPARE(result.out, QStringLiteral("<a> + <b>\nwhere    <a> = 1    <b> = 2\n3\n"
                                        "Enter a math expression\n"
                                        "<b> * 10\nwhere    <b> = 2\n20\n"
                                        "2 ^ 3 ^ 2\n64\n"
                                        "<c> + 1\nMissing variable value\n"));
    QCOMPARE(result.exitCode, 1);
}

// One failure is enough for status 1, even with a good result after it; no input at all counts as
// success.
void TestGleanEval::sessionExitStatus_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("all results") << QByteArray("1 + 1\n2 * 2\n") << 0;
    QTest::newRow("one error") << QByteArray("1 + 1\nlog 0\n3 - 1\n") << 1;
    QTest::newRow("no newline at the end") << QByteArray("1 + 1") << 0;
    QTest::newRow("no input") << QByteArray() << 0;
}

void TestGleanEval::sessionExitStatus()
{
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QCOMPARE(run({}, input).exitCode, exitCode);
}

// The listing follows the result and counts from 1 like the messages. An unknown word is listed
// with its kind left blank; after an invalid character there are no tokens to list.
void TestGleanEval::tokenListing()
{
    const Run listed = run({"--tokens", "2 * pi"});
    QCOMPARE(listed.out, QStringLiteral("2 * pi\n6.28318530717958\n"
                                        " 1      number              2\n"
                                        " 2      operator            *\n"
                                        " 3      constant            pi\n"));
    const Run unknown = run({"--tokens", "2 + x"});
    QCOMPARE(unknown.out, QStringLiteral("2 + x\nToken 3 is not recognised\n"
                                         " 1      number              2\n"
                                         " 2      operator            +\n"
                                         " 3                          x\n"));
    QCOMPARE(unknown.exitCode, 1);
    const Run nothing = run({"--tokens", "2 # 3"});
    QCOMPARE(nothing.out, QStringLiteral("Invalid character at position 3\nnothing to see\n"));
}

// Trace lines follow the result they belong to. The failed 1 / 0 prints none, and the next
// expression shows just its own step.
void TestGleanEval::traceLines()
{
    const Run traced = run({"--trace"}, "sin 0 + 2 * 3\n1 / 0\n1 + 1\n");
    QCOMPARE(traced.out, QStringLiteral("sin 0 + 2 * 3\n6\n"
                                        "sin   0   --> 0\n"
                                        "*    2    3    -->  6\n"
                                        "+    0    6    -->  6\n"
                                        "1 / 0\nzero divide\n"
                                        "1 + 1\n2\n"
                                        "+    1    1    -->  2\n"));
    QCOMPARE(traced.exitCode, 1);
}

// --help ends with status 2 as well. The name for --var has to be a single letter, so ab and 1 are
// refused even though the expression holds no variable.
void TestGleanEval::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("unknown flag") << QStringList{"--frobnicate", "1 + 1"};
    QTest::newRow("var without value") << QStringList{"--var"};
    QTest::newRow("var without equals") << QStringList{"--var", "x", "<x> + 1"};
    QTest::newRow("var with long name") << QStringList{"--var", "ab=1", "1 + 1"};
    QTest::newRow("var with digit name") << QStringList{"--var", "1=1", "1 + 1"};
}

void TestGleanEval::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(QStringLiteral("usage: glean-eval")), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestGleanEval)
#include "tst_gleaneval.moc"
