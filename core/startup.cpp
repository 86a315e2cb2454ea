#include "startup.h"

#include "app.h"
#include "apperror.h"
#include "desk.h"
#include "feedback.h"
#include "guarded.h"
#include "liststore.h"
#include "settings.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int highestTop = 20000;

AppError overflow()
{
    return AppError(6, QStringLiteral("Overflow"));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The whole text as a number: spaces around it, a sign, digits with an
// optional decimal part.
std::optional<double> wholeNumber(const QString &text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == QLatin1Char(' '))
        ++i;
    while (end > i && text[end - 1] == QLatin1Char(' '))
        --end;
    QString body = text.mid(i, end - i);
    if (body.startsWith(QLatin1Char('+')) || body.startsWith(QLatin1Char('-')))
        body.remove(0, 1);
    qsizetype digits = 0;
    qsizetype points = 0;
    for (QChar c : std::as_const(body)) {
        if (isDigit(c))
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    bool ok = false;
    double value = text.mid(i, end - i).toDouble(&ok);
    if (!ok) {
        // Too many digits to hold: a number all the same, far beyond 16 bits.
        value = text.mid(i, end - i).startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

// Halves go to the even neighbour.
double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction < 0.5)
        return lower;
    if (fraction > 0.5)
        return lower + 1;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

} // namespace

Startup::Startup(App &app) : m_app(app) {}

void Startup::setEnvironment(const QString &programFolder, const QString &tempVariable)
{
    m_programFolder = programFolder;
    m_tempVariable = tempVariable;
}

std::optional<qint16> Startup::commandLineItem(const QString &commandLine)
{
    const std::optional<double> x = wholeNumber(commandLine);
    if (!x)
        return std::nullopt;
    const double rounded = roundHalfEven(*x - 1);
    if (!(rounded >= -32768 && rounded <= 32767))
        throw overflow();
    return rounded < 0 ? qint16(-1) : qint16(rounded);
}

void Startup::Main(const QStringList &arguments)
{
    m_app.setErrorContext(QStringLiteral("Main"));
    iniT();
    m_app.setErrorContext(QStringLiteral("Main"));
    guarded(m_app, true, [&] {
        ListOp operation = Load;
        if (const std::optional<qint16> item = commandLineItem(arguments.join(QLatin1Char(' ')))) {
            m_app.setStartItem(*item);
            operation = LoadAndCopy;
        }
        qint16 index = m_app.startItem();
        m_app.list().listProcess(index, operation);
        m_app.desk().showMainWindow();
        m_app.setAppReady(true);
    });
}

void Startup::iniT()
{
    m_app.setErrorContext(QStringLiteral("iniT"));
    ListStore &list = m_app.list();
    Feedback &feedback = m_app.feedback();

    m_app.setAppDir(m_programFolder.value_or(QCoreApplication::applicationDirPath()));
    feedback.setStatus(m_app.appDir());
    feedback.setItemNumberLabel(QString());

    m_app.setListHistory({qint16(-1), qint16(-1), qint16(-1)});
    list.setCurrentItem(0);
    list.setListNumber(0);
    list.setInvertOrder(false);
    m_app.setShrinkMode(false);
    m_app.setStartItem(-1);

    m_app.setTempDir(m_tempVariable.value_or(qEnvironmentVariable("TEMP")));

    guarded(m_app, true, [&] {
        m_app.settings().readSettings();
        m_app.setListHistory(Settings::consistentHistory(m_app.listHistory(), list.listNumber()));

        list.fillListSelector();
        list.setSelectorPosition(list.listNumber());
    });
    list.openListFiles();

    m_app.placeMainWindow(m_app.settings().windowPlace());
    if (m_app.settings().values().shrinkMode)
        m_app.setShrinkMode(true);
}

bool Startup::Form_QueryUnload(CloseReason why, int topTwips, bool minimized)
{
    if (why == CloseReason::SessionEnding)
        return false;
    // A minimised window's place is never stored.
    if (minimized || topTwips < 0 || topTwips > highestTop)
        return false;
    m_app.setErrorContext(QStringLiteral("Form_QueryUnload"));
    const bool saved = guarded(m_app, false, [&] { m_app.settings().saveSettings(); });
    m_app.desk().closePopups();
    return saved;
}
