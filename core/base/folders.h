#pragma once

#include <QString>

// The program folder (the lists folder), the folder of the backup and temp
// copies, the installation's own files and the settings file's path. The
// folders end in "/".
class Folders
{
public:
    const QString &appDir() const { return m_appDir; }
    const QString &tempDir() const { return m_tempDir; }
    const QString &settingsPath() const { return m_settingsPath; }
    // The folder of the installation's own files (the help file); the
    // program folder unless set.
    const QString &dataDir() const { return m_dataDir.isEmpty() ? m_appDir : m_dataDir; }

    // Sets the program folder (letter case kept) and the settings path.
    void setAppDir(const QString &folder);
    // Sets the folder of the backup and temp copies from the TEMP variable's
    // value. Empty means the user's private cache folder (created, mode 0700):
    // the shared temporary folder would let other users read the copies of
    // the lists, and two users would collide on their names.
    void setTempDir(const QString &tempVariable);
    // Sets the folder of the installation's own files.
    void setDataDir(const QString &folder);

private:
    QString m_appDir;
    QString m_tempDir;
    QString m_settingsPath;
    QString m_dataDir;
};
