#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Desk;
class ErrorReport;
class Feedback;
class Folders;
class ListSelection;
class ListStore;
class Settings;
class WindowState;

// Why the main window closes.
enum class CloseReason {
    // The user or the program closed it.
    User,
    // The desktop session is ending (logging off, shutting down).
    SessionEnding,
};

// Start-up (Main, iniT) and the closing steps of the main window.
class Startup
{
public:
    // Start-up sets `folders` and the state of the other pieces, and reads
    // the settings into them.
    Startup(Folders &folders, ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list,
            ListSelection &lists, Settings &settings, WindowState &window);

    // The program folder and the TEMP variable's value that iniT uses. Unset,
    // they are the executable's folder and the environment's TEMP.
    void setEnvironment(const QString &programFolder, const QString &tempVariable);

    // The program's entry: iniT, the first load (copying the item that the
    // command line names), the main window shown, the program ready.
    // `arguments` are the command-line arguments after the program's name.
    void Main(const QStringList &arguments);

    // Start-up initialisation: folders and paths, the settings file (the
    // default one when missing), the list selector, the current list's files,
    // the main window's place (mainWindowPlaced) and the compact layout
    // (shrinkModeChanged).
    void iniT();

    // The start item that a command line names: the 1-based position rounded
    // to the nearest whole number (a half to the even neighbour) made
    // zero-based, -1 when that is negative; nothing when the text is not a
    // number. Throws AppError 6 when the number does not fit 16 bits.
    static std::optional<qint16> commandLineItem(const QString &commandLine);

    // The main window is about to close. Saves the settings and closes the
    // pop-up windows, unless the session is ending, the window is minimised
    // or its top lies outside 0..Settings::highestTop twips. The closing always goes on;
    // returns whether the settings were saved.
    bool windowClosing(CloseReason why, int topTwips, bool minimized = false);

private:
    Folders &m_folders;
    ErrorReport &m_errors;
    Desk &m_desk;
    Feedback &m_feedback;
    ListStore &m_list;
    ListSelection &m_lists;
    Settings &m_settings;
    WindowState &m_window;
    std::optional<QString> m_programFolder;
    std::optional<QString> m_tempVariable;
};
