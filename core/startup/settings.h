#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

class ClipboardCapture;
class Desk;
class ErrorReport;
class Feedback;
class FileAttributes;
class Folders;
class ListSelection;
class ListStore;
class WindowState;

// What a settings file holds, as read: every rule of the reader applied
// except the window clamps, which start-up applies when it places the window.
struct SettingsValues
{
    qint16 listNumber = 0;
    std::array<qint16, 3> listHistory{qint16(-1), qint16(-1), qint16(-1)};
    // Absent: the font bar keeps its size.
    std::optional<int> fontSize;
    qint16 startItem = -1;
    // The window numbers as read (rounded down); absent or too large: nothing.
    std::optional<int> top;
    std::optional<int> left;
    std::optional<int> height;
    std::optional<int> width;
    bool invertOrder = false;
    bool shrinkMode = false;
    // The list that keeps the clipboard history (1..99); 0: off.
    int captureList = 0;
    // Names of lists 1..99 (index 0..98); empty for no name.
    QStringList listNames = QStringList(99);
};

// The settings file Gleanbox.ini in the program folder: key=value lines, each
// ended by CR LF, left read-only between saves.
class Settings
{
public:
    // The settings file is `folders`' settingsPath; reading sets the state of
    // `list`, `lists`, `window` and `capture`, saving writes it.
    Settings(const Folders &folders, FileAttributes &files, Desk &desk, ErrorReport &errors, Feedback &feedback,
             ListStore &list, ListSelection &lists, WindowState &window, ClipboardCapture &capture);

    // Reads the settings file into the program's state (current list,
    // history, font size, start item, display order, list names) and keeps the
    // window place and compact mode for start-up (values()). A missing file is
    // replaced by the default file first. A damaged file (empty, or cut short
    // by a crash of an older build) is copied beside it for the user, who is
    // told so; only its complete lines are read, the rest take their
    // defaults. Throws AppError on failure; a default file that still does
    // not exist shows "Gleanbox: Unable to initialise" and ends the program.
    void readSettings();

    // Writes the whole file from the current state, replacing it in one step
    // (the old or the new file is whole at every moment): the write
    // permission is given back for the write and taken away again after it;
    // the status line then shows "saved settings". A value holding a line
    // break or another control character is refused with error 5 and
    // nothing is written. Throws AppError; callers
    // report it with the fatal flag clear (errors 70 and 75 end the program
    // there).
    void saveSettings();

    // The lines of the Saved Settings window: each line of the file with one
    // space in front; none when the file is missing. Other failures are
    // reported (not fatal) and give what was read so far.
    QStringList savedSettingsLines();

    // The values of the last readSettings().
    const SettingsValues &values() const { return m_values; }

    // The highest top of the main window, in twips, that the settings keep:
    // a saved top above it is read as the default, and a window closing
    // lower saves no place.
    static constexpr int highestTop = 20000;

    // The main window's place in twips after the clamps (x left, y top).
    QRect windowPlace() const { return clampedPlace(m_values); }

    // Pure pieces of the reader and writer, for tests and start-up.
    static SettingsValues parse(QByteArrayView bytes);
    static QRect clampedPlace(const SettingsValues &values);
    // The history as kept: unchanged when consistent with `listNumber`, else
    // three empty places.
    static std::array<qint16, 3> consistentHistory(const std::array<qint16, 3> &history, qint16 listNumber);
    // A leading decimal number (leading spaces, a sign and a fraction allowed;
    // no number reads 0), rounded down; nothing when it does not fit 16 bits.
    static std::optional<qint16> leadingNumber(QStringView text);
    // The six lines written when the file is missing.
    static QByteArray defaultFile();
    // The lines settings files are split into: a line ends at CR LF, at a lone
    // CR or at a lone LF; a final line end adds no line.
    static QList<QByteArrayView> fileLines(QByteArrayView bytes);
    // Whether a settings file is damaged: empty, holding NUL bytes (left by a
    // power cut), or with a last line that has no line end (cut short).
    // The program always ends every line it writes.
    static bool isDamaged(QByteArrayView bytes);
    // The complete lines of a damaged file: up to its last line end, without
    // the lines that hold NUL bytes; each ended by CR LF.
    static QByteArray completeLines(QByteArrayView bytes);
    // Where a damaged settings file is kept.
    static QString damagedCopyPath(const QString &settingsPath);

private:
    QByteArray currentFile() const;
    void apply(const SettingsValues &values);
    void keepDamaged(const QString &path, const QByteArray &bytes);

    const Folders &m_folders;
    FileAttributes &m_files;
    Desk &m_desk;
    ErrorReport &m_errors;
    Feedback &m_feedback;
    ListStore &m_list;
    ListSelection &m_lists;
    WindowState &m_window;
    ClipboardCapture &m_capture;
    SettingsValues m_values;
};
