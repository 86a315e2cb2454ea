#pragma once

#include <QList>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

// Opens a text file in a text editor without making the caller wait. The
// desktop's handler for the file comes first and its answer (its exit status)
// is awaited through the event loop; when it fails, the user's VISUAL or
// EDITOR runs in a terminal emulator, if one is installed; then the first
// common graphical editor found on PATH. Every program gets the file as one
// argument of an argument list: no shell ever reads the path. Programs that
// are awaited are reaped when they end; the editors are started detached.
class EditorLauncher : public QObject
{
    Q_OBJECT

public:
    // What the launcher reports when nothing could open the file.
    static constexpr int fileNotFound = 2;
    static constexpr int noProgram = 31;

    // One way of opening the file: a program found on PATH, its arguments,
    // and whether its exit status decides (else its start does).
    struct Way
    {
        QString program;
        QStringList arguments;
        bool awaited = false;

        friend bool operator==(const Way &, const Way &) = default;
    };

    // Looks for programs on the PATH of `environment` and reads VISUAL and
    // EDITOR from it; the started programs get that environment.
    explicit EditorLauncher(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                            QObject *parent = nullptr);
    ~EditorLauncher() override;

    // Opens `path` and returns at once. Later, from the event loop, either
    // `opened` runs, or `failed` with a code: fileNotFound when there is no
    // such file, noProgram when no way worked. Neither runs once the
    // launcher is gone.
    void open(const QString &path, std::function<void(int code)> failed, std::function<void()> opened = {});

    // The ways `open` tries for `path`, in order, with the programs' full paths.
    QList<Way> ways(const QString &path) const;

private:
    class Attempt;

    QString findProgram(const QString &name) const;
    QList<Way> terminalWays(const QString &path) const;

    QProcessEnvironment m_environment;
    QStringList m_searchPath;
};
