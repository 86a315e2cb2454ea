/*
 * Takes the program from its first step to a visible main window, and saves the settings when that
 * window closes. Main runs iniT first, because the load after it relies on the folders, the
 * current list and the start item that iniT sets; a number on the command line then replaces that
 * start item. setEnvironment must be called before Main to have an effect. The error context is
 * set before each guarded block, so that a failure is reported under the right step.
 */
#include "startup.h"

#include "apperror.h"
#include "appreadyscope.h"
#include "desk.h"
#include "feedback.h"
#include "folders.h"
#include "guarded.h"
#include "listselection.h"
#include "liststore.h"
#include "settings.h"
#include "windowstate.h"

#include <QCoreApplication>

#include <cmath>

namespace {

AppError overflow()
{
    return AppError(6, QStringLiteral("Overflow"));
}

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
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
    // Empty text ends here too, so a start without arguments names no item.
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
    // floor keeps the fraction in 0..1 for negative numbers as well: -0.5 gives -1 and 0.5, and
    // the odd -1 moves up to 0. An infinity comes out as the same infinity, which the caller's
    // range check refuses.
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction < 0.5)
        return lower;
    if (fraction > 0.5)
        return lower + 1;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

} // namespace

Startup::Startup(Folders &folders, ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list,
                 ListSelection &lists, Settings &settings, WindowState &window)
    : m_folders(folders),
      m_errors(errors),
      m_desk(desk),
      m_feedback(feedback),
      m_list(list),
      m_lists(lists),
      m_settings(settings),
      m_window(window)
{
}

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
    // One is taken off before rounding, which matters for halves: "2.5" becomes 1.5 and then 2,
    // while rounding first would give 1.
    const double rounded = roundHalfEven(*x - 1);
    // The range is tested before negatives become -1, so "-40000" throws while "-5" gives -1.
    if (!(rounded >= -32768 && rounded <= 32767))
        throw overflow();
    return rounded < 0 ? qint16(-1) : qint16(rounded);
}

void Startup::Main(const QStringList &arguments)
{
    m_errors.setErrorContext(QStringLiteral("Main"));
    iniT();
    // iniT has left its own name as the context.
    m_errors.setErrorContext(QStringLiteral("Main"));
    // The program becomes ready once its window shows the loaded list; a
    // failure here is fatal, and its report comes while it is not ready.
    const AppReadyScope starting(m_errors);
    guarded(m_errors, true, [&] {
        // Several arguments become one text; "1 2" has an inner space, so it is no number and the
        // plain load follows.
        const std::optional<qint16> item = commandLineItem(arguments.join(QLatin1Char(' ')));
        if (item) {
            m_list.setStartItem(*item);
            m_list.reloadAndCopy(m_list.startItem());
        } else {
            m_list.reload(m_list.startItem());
        }
        m_desk.showMainWindow();
    });
}

void Startup::iniT()
{
    m_errors.setErrorContext(QStringLiteral("iniT"));

    m_folders.setAppDir(m_programFolder.value_or(QCoreApplication::applicationDirPath()));
    m_feedback.setStatus(m_folders.appDir());
    m_feedback.setItemNumberLabel(QString());

    m_lists.setListHistory({qint16(-1), qint16(-1), qint16(-1)});
    m_list.setCurrentItem(0);
    m_lists.setListNumber(0);
    m_list.setInvertOrder(false);
    m_window.setShrinkMode(false);
    m_list.setStartItem(-1);

    m_folders.setTempDir(m_tempVariable.value_or(qEnvironmentVariable("TEMP")));

    guarded(m_errors, true, [&] {
        m_settings.readSettings();
        // Both values come from the file just read, so they can be compared only now.
        m_lists.setListHistory(Settings::consistentHistory(m_lists.listHistory(), m_lists.listNumber()));

        m_lists.fillListSelector();
        m_lists.setSelectorPosition(m_lists.listNumber());
    });
    m_list.openListFiles();

    m_window.placeMainWindow(m_settings.windowPlace());
    // Reading the settings only keeps this flag in values(); it takes effect here, once the window
    // has its place.
    if (m_settings.values().shrinkMode)
        m_window.setShrinkMode(true);
}

bool Startup::windowClosing(CloseReason why, int topTwips, bool minimized)
{
    if (why == CloseReason::SessionEnding)
        return false;
    // A minimised window's place is never stored.
    if (minimized || topTwips < 0 || topTwips > Settings::highestTop)
        return false;
    m_errors.setErrorContext(QStringLiteral("Form_QueryUnload"));
    const bool saved = guarded(m_errors, false, [&] { m_settings.saveSettings(); });
    // Reached even when saving failed, but not after the early returns above.
    m_desk.closePopups();
    return saved;
}
