#include "testrerun.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr char marker[] = "GLEANBOX_TEST_RERUN";

// The command line that runs this function and row alone.
QStringList ownCommandLine()
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    const char *tag = QTest::currentDataTag();
    if (tag && *tag)
        function += QLatin1Char(':') + QString::fromLocal8Bit(tag);
    return {QCoreApplication::applicationFilePath(), function};
}

void echo(const QString &output)
{
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::printf("  | %s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

bool TestRerun::isRerun()
{
    return qEnvironmentVariableIsSet(marker);
}

TestRerun::Outcome TestRerun::through(const QStringList &wrapper, const QStringList &environment)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    for (const QString &setting : environment) {
        const qsizetype eq = setting.indexOf(QLatin1Char('='));
        if (eq < 0)
            env.remove(setting);
        else
            env.insert(setting.left(eq), setting.mid(eq + 1));
    }
    run.setProcessEnvironment(env);
    run.start(wrapper.first(), wrapper.mid(1) + ownCommandLine());
    if (!run.waitForStarted())
        return {Result::Unavailable, QStringLiteral("%1 cannot be started: %2").arg(wrapper.first(), run.errorString())};
    run.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(run.readAll());
    echo(output);
    if (!output.contains(QStringLiteral("********* Start testing of ")))
        return {Result::Unavailable, QStringLiteral("%1 did not run the test: %2")
                                         .arg(wrapper.join(QLatin1Char(' ')), output.trimmed())};
    static const QRegularExpression skipLine(QStringLiteral("^SKIP   : \\S+ (.*)$"),
                                             QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch skip = skipLine.match(output); skip.hasMatch())
        return {Result::Skipped, skip.captured(1).trimmed()};
    if (run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        return {Result::Passed, QString()};
    return {Result::Failed, QStringLiteral("the run through %1 failed (exit %2)")
                                .arg(wrapper.first())
                                .arg(run.exitCode())};
}

TestRerun::Outcome TestRerun::inMountNamespace()
{
    return through({QStringLiteral("unshare"), QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                    QStringLiteral("--mount"), QStringLiteral("--")});
}

TestRerun::Outcome TestRerun::asNobody()
{
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return {Result::Unavailable, QStringLiteral("this system has no user \"nobody\"")};
    // A home of its own that it may write; nothing of root's.
    QTemporaryDir home;
    if (!home.isValid() || ::chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        return {Result::Unavailable, QStringLiteral("no home folder for \"nobody\"")};
    return through({QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                    QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
                    QStringLiteral("--")},
                   {QStringLiteral("HOME=") + home.path(), QStringLiteral("XDG_RUNTIME_DIR")});
}
