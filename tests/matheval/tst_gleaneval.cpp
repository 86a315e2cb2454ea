// glean-eval as a user runs it: arguments, standard input, output and exit status.

#include <QProcess>
#include <QtTest>

// Every test starts the real program anew through run() and compares what it wrote and how it
// ended. Three exit statuses are told apart: 0 when everything was evaluated, 1 when an expression
// failed, and 2 when the command line itself was refused.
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
    void helpAndVersion_data();
    void helpAndVersion();
    void usageErrors_data();
    void usageErrors();

private:
    struct Run
    {
        // Stays -1 when the program did not start, ran out of time or crashed. No test expects -1,
        // so each of these shows up as a failed comparison.
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Run run(const QStringList &arguments, const QByteArray &input = QByteArray());
};

// Runs the program once with the given arguments and input and collects both output streams. It
// waits up to 10 seconds for the start and 30 for the end; in either timeout the texts stay empty.
TestGleanEval::Run TestGleanEval::run(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(GLEAN_EVAL_PATH), arguments);
    Run result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    // Closing the channel is what tells the program that its input has ended. Without it a session
    // reading standard input would wait for more until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed process to go, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        return result;
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestGleanEval::singleExpression_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<int>("exitCode");

    // The result alone on standard output; --echo puts the expression as it
    // was understood before it; what went wrong goes to standard error.
    QTest::newRow("stored example")
        << QStringList{"int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)"}
        << "0.350980360306356\n" << "" << 0;
    QTest::newRow("stored example, echoed")
        << QStringList{"--echo", "int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)"}
        << "int ( 57 ^ 2.09 ) mod 3 - sin ( 0.1736 + pi / 3 ) + 1 / ( 1 - 1 / 1.067 ^ 23 )\n"
           "0.350980360306356\n"
        << "" << 0;
    // The echo shows numbers in their standard form: 007 loses its zeros, and .50 gains one in
    // front and loses the one behind.
    QTest::newRow("standardised") << QStringList{"--echo", "007 + .50"} << "7 + 0.5\n7.5\n" << "" << 0;
    QTest::newRow("words joined") << QStringList{"2", "*", "3"} << "6\n" << "" << 0;
    // A leading minus before a digit must not be taken for an option, whereas -x in
    // usageErrors_data is refused as one.
    QTest::newRow("leading minus is an expression") << QStringList{"-2 * 3"} << "-6\n" << "" << 0;
    // After the double dash, --1 is an expression. It fails in the evaluator, so the status is 1
    // and not the 2 of an unknown option.
    QTest::newRow("after double dash") << QStringList{"--", "--1"} << ""
                                       << "glean-eval: Syntax - adjacent signs\n" << 1;
    QTest::newRow("variable") << QStringList{"--var", "x=3", "<x> * 2"} << "6\n" << "" << 0;
    QTest::newRow("variable, echoed") << QStringList{"--echo", "--var", "x=3", "<x> * 2"}
                                      << "<x> * 2\nwhere    <x> = 3\n6\n" << "" << 0;
    // The name may come in angle brackets and in either case, and blanks around the value do not
    // count: <Y>= 4 sets y to 4, and 4 + 1 gives 5.
    QTest::newRow("variable by full name") << QStringList{"--var=<Y>= 4 ", "<y> + 1"} << "5\n" << "" << 0;
    QTest::newRow("variable not supplied") << QStringList{"--var", "x=3", "<x> + <y>"} << ""
                                           << "glean-eval: <x> + <y>: Missing variable value\n" << 1;
    // A value that is no number ends like one not supplied, with the same message and status 1;
    // the option itself is not refused.
    QTest::newRow("variable not a number") << QStringList{"--var", "x=abc", "<x> + 1"} << ""
                                           << "glean-eval: <x> + 1: Missing variable value\n" << 1;
    QTest::newRow("error") << QStringList{"1 / 0"} << "" << "glean-eval: 1 / 0: zero divide\n" << 1;
    // Each power fits a double, but their product, 10 ^ 400, is beyond its largest value of about
    // 1.8 * 10 ^ 308.
    QTest::newRow("too large") << QStringList{"10 ^ 200 * 10 ^ 200"} << ""
                               << "glean-eval: 10 ^ 200 * 10 ^ 200: Result out of range\n" << 1;
    // Positions count from 1 and include blanks, so the # is at 3.
    QTest::newRow("invalid character") << QStringList{"2 # 3"} << ""
                                       << "glean-eval: Invalid character at position 3\n" << 1;
    QTest::newRow("empty") << QStringList{"  "} << "" << "glean-eval: Enter a math expression\n" << 1;
}

void TestGleanEval::singleExpression()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(int, exitCode);
    const Run result = run(arguments);
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, errors);
    QCOMPARE(result.exitCode, exitCode);
}

void TestGleanEval::sessionFromStandardInput()
{
    // The remembered value of the first slot is offered again but not taken:
    // without a --var, glean-eval answers like a user backing out.
    const Run result = run({"--echo", "--var", "a=1", "--var", "b=2"},
                           "<a> + <b>\n\n<b> * 10\n2 ^ 3 ^ 2\n<c> + 1\n");
    // The empty second line gives only an error, and the session goes on. 2 ^ 3 ^ 2 is worked from
    // the left, 8 ^ 2 = 64, where grouping from the right would give 512. The last line is echoed
    // before its missing value is noticed, so it has an echo but no result.
    QCOMPARE(result.out, QStringLiteral("<a> + <b>\nwhere    <a> = 1    <b> = 2\n3\n"
                                        "<b> * 10\nwhere    <b> = 2\n20\n"
                                        "2 ^ 3 ^ 2\n64\n"
                                        "<c> + 1\n"));
    QCOMPARE(result.err, QStringLiteral("glean-eval: Enter a math expression\n"
                                        "glean-eval: <c> + 1: Missing variable value\n"));
    QCOMPARE(result.exitCode, 1);
    // Without --echo only results reach standard output: the failed middle line leaves no gap
    // between the two.
    const Run plain = run({}, "1 + 1\nlog 0\n3 - 1\n");
    QCOMPARE(plain.out, QStringLiteral("2\n2\n"));
    QCOMPARE(plain.err, QStringLiteral("glean-eval: log 0: Log of negative number\n"));
}

// A single failed line decides the status of the whole session, even when later lines succeed.
// Input without any line counts as success.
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

void TestGleanEval::tokenListing()
{
    // The listing follows the result, which in turn follows the echo.
    const Run listed = run({"--echo", "--tokens", "2 * pi"});
    QCOMPARE(listed.out, QStringLiteral("2 * pi\n6.28318530717958\n"
                                        " 1      number              2\n"
                                        " 2      operator            *\n"
                                        " 3      constant            pi\n"));
    // A token that is not recognised is still listed, with its kind left blank, but no result is
    // printed.
    const Run unknown = run({"--tokens", "2 + x"});
    QCOMPARE(unknown.out, QStringLiteral(" 1      number              2\n"
                                         " 2      operator            +\n"
                                         " 3                          x\n"));
    QCOMPARE(unknown.err, QStringLiteral("glean-eval: 2 + x: Token 3 is not recognised\n"));
    QCOMPARE(unknown.exitCode, 1);
    // The invalid character stops the text before there are tokens to list, so a fixed line takes
    // the place of the listing.
    const Run nothing = run({"--tokens", "2 # 3"});
    QCOMPARE(nothing.out, QStringLiteral("nothing to see\n"));
    QCOMPARE(nothing.err, QStringLiteral("glean-eval: Invalid character at position 3\n"));
}

void TestGleanEval::traceLines()
{
    const Run traced = run({"--trace"}, "sin 0 + 2 * 3\n1 / 0\n1 + 1\n");
    // The steps come after the result, in the order they were worked: sin 0 gives 0, then 2 * 3
    // gives 6, then 0 + 6 gives 6. The failed division leaves no step behind, and the next
    // expression starts its own trace.
    QCOMPARE(traced.out, QStringLiteral("6\n"
                                        "sin   0   --> 0\n"
                                        "*    2    3    -->  6\n"
                                        "+    0    6    -->  6\n"
                                        "2\n"
                                        "+    1    1    -->  2\n"));
    QCOMPARE(traced.err, QStringLiteral("glean-eval: 1 / 0: zero divide\n"));
    QCOMPARE(traced.exitCode, 1);
}

void TestGleanEval::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("starts");
    QTest::newRow("help") << QStringList{"--help"} << "Usage: glean-eval";
    QTest::newRow("-h") << QStringList{"-h"} << "Usage: glean-eval";
    // The version is a string literal set by a macro and joined to its neighbours by the compiler,
    // so this row follows a version change by itself.
    QTest::newRow("version") << QStringList{"--version"} << "glean-eval " GLEANBOX_VERSION "\n";
    QTest::newRow("-V") << QStringList{"-V"} << "glean-eval " GLEANBOX_VERSION "\n";
}

void TestGleanEval::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, starts);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    QVERIFY2(result.out.startsWith(starts), qPrintable(result.out));
    // Of the arguments in the table only --help and -h contain a small h, so the version rows skip
    // this check. A new row with an h in its first argument would have to name the functions too.
    if (arguments.first().contains(QLatin1Char('h')))
        QVERIFY2(result.out.contains(QStringLiteral("mod")) && result.out.contains(QStringLiteral("sqrt")),
                 qPrintable(result.out));
}

// All but the row that ends in --var also carry an expression, which must not be evaluated once
// the options are refused.
void TestGleanEval::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown flag") << QStringList{"--frobnicate", "1 + 1"} << "unknown option \"--frobnicate\"";
    QTest::newRow("unknown short flag") << QStringList{"-x", "1 + 1"} << "unknown option \"-x\"";
    QTest::newRow("var without value") << QStringList{"--var"} << "--var needs a value NAME=VALUE";
    QTest::newRow("var without equals") << QStringList{"--var", "x", "<x> + 1"}
                                        << "--var takes NAME=VALUE with a letter a to z as NAME, not \"x\"";
    QTest::newRow("var with long name") << QStringList{"--var", "ab=1", "1 + 1"}
                                        << "--var takes NAME=VALUE with a letter a to z as NAME, not \"ab=1\"";
    // The first equals sign ends the option's name, and the rest, 1=1, is split again into a name
    // and a value; the name 1 is no letter.
    QTest::newRow("var with digit name") << QStringList{"--var=1=1", "1 + 1"}
                                         << "--var takes NAME=VALUE with a letter a to z as NAME, not \"1=1\"";
}

void TestGleanEval::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    // The whole text is compared, so a change to the usage line or the closing hint in the program
    // has to be made here as well.
    QCOMPARE(result.err, QStringLiteral("glean-eval: ") + message
                             + QStringLiteral("\nUsage: glean-eval [--echo] [--tokens] [--trace] [--var NAME=VALUE]... "
                                              "[EXPRESSION]\nTry \"glean-eval --help\" for more information.\n"));
}

QTEST_GUILESS_MAIN(TestGleanEval)
#include "tst_gleaneval.moc"
