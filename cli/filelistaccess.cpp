/*
 * Serves list requests straight from the files of one folder. A list's items are read afresh at
 * each request, while the settings file is read at most once, when the current list or a name is
 * first asked for. An append counts the items first and then hands only the new bytes to
 * ListWriter.
 */
#include "filelistaccess.h"

#include "listfile.h"
#include "liststore.h"
#include "listwriter.h"
#include "product.h"
#include "settings.h"
#include "textfile.h"

#include <QFileInfo>

FileListAccess::FileListAccess(const QString &folder) : m_folder(folder) {}

QString FileListAccess::listPath(const QString &folder, int n)
{
    return folder + Product::productName() + QString::number(n) + QStringLiteral(".txt");
}

QStringList FileListAccess::itemsOf(const QByteArray &bytes)
{
    QStringList out;
    for (const QByteArrayView &line : ListFile::splitLines(bytes)) {
        if (!line.isEmpty())
            out.append(ListFile::decodeLine(line));
    }
    return out;
}

FileListAccess::AddResult FileListAccess::appendTo(const QString &path, const QString &text)
{
    ListWriter writer(path);
    // What a killed program left unfinished is settled first, as an opening does.
    writer.recover();
    QByteArray bytes;
    if (QFileInfo::exists(path))
        bytes = TextFile::read(path);
    // Empty lines do not count: only the items that itemsOf() finds are held against the limit.
    if (itemsOf(bytes).size() >= ListStore::maxItems)
        return AddResult::Full;
    // A file whose last line is ended (by CR LF, a lone CR or a lone LF) takes
    // the item as it is; otherwise a line end goes first.
    QByteArray added;
    // A file holding "a" without a line end gets a line break before the new item, while an empty
    // file gets none, so no blank first line arises.
    if (!bytes.isEmpty() && !ListFile::endsWithLineEnd(bytes))
        added = ListFile::lineBreak.toByteArray();
    added += ListFile::encodeItem(text);
    try {
        writer.append(added);
    } catch (const AppError &error) {
        throw error.aboutFile(path);
    }
    return AddResult::Added;
}

void FileListAccess::readSettings()
{
    if (m_settingsRead)
        return;
    // Set before the file is looked for, so a missing one is not looked for again and the defaults
    // stay.
    m_settingsRead = true;
    const QString path = m_folder + Product::productName() + QStringLiteral(".ini");
    if (!QFileInfo::exists(path))
        return;
    const SettingsValues values = Settings::parse(TextFile::read(path));
    // The settings count lists from 0, this class from 1: a stored 0 is list 1.
    m_currentList = values.listNumber + 1;
    m_names = values.listNames;
}

int FileListAccess::currentList()
{
    readSettings();
    return m_currentList;
}

bool FileListAccess::listExists(int n)
{
    return QFileInfo::exists(listPath(m_folder, n));
}

QString FileListAccess::listName(int n)
{
    readSettings();
    // value() gives an empty name when the settings hold none for this list.
    return m_names.value(n - 1);
}

QStringList FileListAccess::items(int n)
{
    const QString path = listPath(m_folder, n);
    if (!QFileInfo::exists(path))
        return {};
    return itemsOf(TextFile::read(path));
}

std::optional<int> FileListAccess::selectedItem(int)
{
    return std::nullopt;
}

FileListAccess::AddResult FileListAccess::append(int n, const QString &text)
{
    return appendTo(listPath(m_folder, n), text);
}

FindAll::Scope FileListAccess::findScope(int n)
{
    return FindAll::Scope::commandLine(m_folder, n);
}
