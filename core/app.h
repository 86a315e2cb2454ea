#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <array>
#include <memory>

class Clipboard;
class Clock;
class Desk;
class FileAttributes;
class AppError;
class Feedback;
class ListStore;
class Settings;
class Startup;
class TextRules;
class TicToc;

// The services the program runs on; the application object does not own them.
struct Services
{
    Clipboard &clipboard;
    FileAttributes &files;
    Clock &clock;
    Desk &desk;
};

// The program's state and its subsystems. One per running program; tests build
// as many as they like, each on its own program folder.
class App : public QObject
{
    Q_OBJECT

public:
    explicit App(Services services, QObject *parent = nullptr);
    ~App() override;

    static QString programTitle() { return QStringLiteral("Gleanbox"); }
    static QString productName() { return QStringLiteral("Gleanbox"); }

    Clipboard &clipboard() { return m_services.clipboard; }
    FileAttributes &files() { return m_services.files; }
    Clock &clock() { return m_services.clock; }
    Desk &desk() { return m_services.desk; }

    Feedback &feedback() { return *m_feedback; }
    ListStore &list() { return *m_list; }
    TextRules &text() { return *m_text; }
    Settings &settings() { return *m_settings; }
    Startup &startup() { return *m_startup; }
    TicToc &tictoc() { return *m_tictoc; }

    // The name of the procedure that last announced itself; error reports show it.
    const QString &errorContext() const { return m_errorContext; }
    void setErrorContext(const QString &context) { m_errorContext = context; }

    // Clear during start-up and while the list file is rewritten; the timer
    // works only while it is set.
    bool appReady() const { return m_appReady; }
    void setAppReady(bool ready) { m_appReady = ready; }

    // The program folder and the folder of the backup and temp copies, each
    // ending in "/".
    const QString &appDir() const { return m_appDir; }
    const QString &tempDir() const { return m_tempDir; }
    const QString &settingsPath() const { return m_settingsPath; }
    // Sets the program folder (letter case kept) and the settings path.
    void setAppDir(const QString &folder);
    // Sets the temporary folder from the TEMP variable's value; empty means
    // the system's temporary folder.
    void setTempDir(const QString &tempVariable);

    // The main window's place and size in twips, as the window last reported it.
    const QRect &mainWindowTwips() const { return m_mainWindowTwips; }
    void setMainWindowTwips(const QRect &r) { m_mainWindowTwips = r; }
    // Start-up's placement of the main window: records it and asks the window
    // to move there (mainWindowPlaced).
    void placeMainWindow(const QRect &twips);

    // The three lists left most recently, zero-based, place 0 the latest;
    // -1 marks an empty place.
    using ListHistory = std::array<qint16, 3>;
    const ListHistory &listHistory() const { return m_listHistory; }
    void setListHistory(const ListHistory &history) { m_listHistory = history; }

    // The item to select when the first list loads; -1 the newest.
    qint16 startItem() const { return m_startItem; }
    void setStartItem(qint16 index) { m_startItem = index; }

    // The compact window; the window applies its layout on shrinkModeChanged.
    bool shrinkMode() const { return m_shrinkMode; }
    void setShrinkMode(bool compact);

    // The list font size in points (the font bar, 6..14).
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);

    // Reports `error` and ends the program when `fatal` or when the user
    // chooses Cancel; otherwise returns with the program ready.
    void reportError(const AppError &error, bool fatal);

signals:
    void mainWindowPlaced(const QRect &twips);
    void shrinkModeChanged(bool compact);
    void fontSizeChanged(int points);

private:
    Services m_services;
    std::unique_ptr<TextRules> m_text;
    std::unique_ptr<Feedback> m_feedback;
    std::unique_ptr<ListStore> m_list;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Startup> m_startup;
    std::unique_ptr<TicToc> m_tictoc;
    QString m_errorContext;
    bool m_appReady = false;
    QString m_appDir;
    QString m_tempDir;
    QString m_settingsPath;
    QRect m_mainWindowTwips;
    ListHistory m_listHistory{qint16(-1), qint16(-1), qint16(-1)};
    qint16 m_startItem = -1;
    bool m_shrinkMode = false;
    int m_fontSize = 9;
};
