/*
 * Holds the state that the whole program shares, such as its folders, window place and font size,
 * and owns the parts that work on it. Each part gets a reference to this App, and state changes go
 * out as signals. reportError() shows an AppError to the user and decides whether the program goes
 * on.
 */
#include "app.h"

#include "apperror.h"
#include "desk.h"
#include "feedback.h"
#include "liststore.h"
#include "settings.h"
#include "startup.h"
#include "textrules.h"
#include "tictoc.h"

#include <QDir>

// The parts receive *this while it is still being built. They are created in the order the members
// are declared, so a part's constructor must not use one declared after it.
App::App(Services services, QObject *parent)
    : QObject(parent),
      m_services(services),
      m_text(std::make_unique<TextRules>(*this)),
      m_feedback(std::make_unique<Feedback>(*this)),
      m_list(std::make_unique<ListStore>(*this)),
      m_settings(std::make_unique<Settings>(*this)),
      m_startup(std::make_unique<Startup>(*this)),
      m_tictoc(std::make_unique<TicToc>(*this))
{
}

App::~App() = default;

void App::setAppDir(const QString &folder)
{
    m_appDir = folder;
    if (!m_appDir.endsWith(QLatin1Char('/')))
        m_appDir += QLatin1Char('/');
    // The settings path is derived from the folder and has to be rebuilt whenever the folder
    // changes.
    m_settingsPath = m_appDir + productName() + QStringLiteral(".ini");
}

void App::placeMainWindow(const QRect &twips)
{
    m_mainWindowTwips = twips;
    emit mainWindowPlaced(twips);
}

void App::setShrinkMode(bool compact)
{
    // An unchanged value sends no signal, so a listener that sets the same value again cannot
    // start a loop.
    if (compact == m_shrinkMode)
        return;
    m_shrinkMode = compact;
    emit shrinkModeChanged(compact);
}

void App::setFontSize(int points)
{
    if (points == m_fontSize)
        return;
    m_fontSize = points;
    emit fontSizeChanged(points);
}

void App::setTempDir(const QString &tempVariable)
{
    m_tempDir = tempVariable.isEmpty() ? QDir::tempPath() : tempVariable;
    if (!m_tempDir.endsWith(QLatin1Char('/')))
        m_tempDir += QLatin1Char('/');
}

void App::reportError(const AppError &error, bool fatal)
{
    const int n = error.number();
    // These two numbers are reported as a failure to save the settings and end the program,
    // whatever `fatal` says.
    if (n == 70 || n == 75) {
        const QString second = n == 70 ? QStringLiteral("gleanbox.ini file is in use")
                                       : QStringLiteral("are you logged on as a guest?");
        desk().messageBox(QStringLiteral("unable to save settings\n") + second, MessageButtons::Ok,
                          programTitle(), false);
        desk().endProgram();
    }
    const QString text = QStringLiteral("Error %1  \n\"%2\"\n   context = %3")
                             .arg(n)
                             .arg(error.description(), m_errorContext);
    const MessageAnswer answer = desk().messageBox(text, MessageButtons::OkCancel, programTitle(), false);
    if (fatal || answer == MessageAnswer::Cancel)
        desk().endProgram();
    desk().showMainWindow();
    // After OK on an error that is not fatal, the program carries on with its main window shown
    // and counts as ready.
    m_appReady = true;
}
