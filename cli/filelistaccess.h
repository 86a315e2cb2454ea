#pragma once

#include "scriptcommands.h"

#include <QString>

// The lists of a lists folder straight on their files, for the command line
// when no window runs on the folder (the caller holds the folder's lock). An
// append goes through the list writer, as the window's does.
class FileListAccess : public ListAccess
{
public:
    // `folder` ends in "/".
    explicit FileListAccess(const QString &folder);

    int currentList() override;
    bool listExists(int n) override;
    QString listName(int n) override;
    QStringList items(int n) override;
    std::optional<int> selectedItem(int n) override;
    AddResult append(int n, const QString &text) override;
    FindAll::Scope findScope(int n) override;

    // The path of list `n`'s file in `folder`.
    static QString listPath(const QString &folder, int n);
    // The items of a list file's bytes: its lines that are not blank, as
    // the window shows them after it drops blank lines.
    static QStringList itemsOf(const QByteArray &bytes);
    // Appends `text` as the last item of the list file at `path`, when it
    // holds fewer than 1000 items. Throws AppError.
    static AddResult appendTo(const QString &path, const QString &text);

private:
    void readSettings();

    QString m_folder;
    bool m_settingsRead = false;
    int m_currentList = 1;
    QStringList m_names;
};
