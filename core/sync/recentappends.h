#pragma once

#include "fileidentity.h"
#include "textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The items the program appended to its lists lately, kept until another
// machine's version of the list holds them. A sync engine that finds both
// machines changed a list moves this side's file to a conflict copy, which
// the tick merges back; but a second conflict on the same list within the
// same second puts the next copy under the same name, and the items only the
// first copy held are in no file any more. The tick asks for them here and
// appends them again.
//
// An item is forgotten when a version of the list that the program did not
// write holds it (it reached the other machine, and an erase there is meant),
// when the program itself rewrites the list without it (an erase here), when
// another program takes it out of the very file the program put it in (an
// edit in place, not an engine's replace), and after keepMs, by which time an
// engine has long sent a version back.
class RecentAppends
{
public:
    static constexpr int defaultKeepMs = 60000;

    // The program appended `items` (each item's bytes, as in the file) to the
    // list file `listPath`, which was then the file `into`.
    void noteAppended(const QString &listPath, const QList<QByteArray> &items, const FileIdentity &into);
    // The program appended the lost `items` again, to the file `into`.
    void noteAppendedAgain(const QString &listPath, const QList<QByteArray> &items, const FileIdentity &into);
    // The program is about to rewrite the list file `listPath` from `before`
    // to `after`: returns what to note once that is written as the file
    // `written`, nothing when no item of that list is kept.
    std::function<void(const FileIdentity &written)> watchRewrite(const QString &listPath, QByteArrayView before,
                                                                  const ByteSlices &after);

    // The lists that have items kept.
    QStringList lists();
    struct Lost
    {
        // In the order they were appended.
        QList<QByteArray> items;
        // The list file's last line has no line end after it.
        bool lineOpen = false;
    };
    // The items kept for `listPath` that are neither in the list file nor in
    // a conflict copy of it. A list file that is not there loses nothing
    // yet. Throws AppError.
    Lost lost(const QString &listPath);

    int keepMs() const { return m_keepMs; }
    void setKeepMs(int ms) { m_keepMs = ms; }

private:
    struct Item
    {
        QByteArray bytes;
        qint64 at = 0;
        // The last file the program put it in.
        FileIdentity home;
    };
    struct List
    {
        QList<Item> items;
        // The files the program itself wrote or appended to, latest last.
        QList<FileIdentity> own;
        // The list file as it was when nothing was found lost: looked at
        // again only once it changes.
        FileIdentity checked;
    };

    void forgetOld();
    static bool isOwn(const List &list, const FileIdentity &file);
    static void noteOwn(List &list, const FileIdentity &file);

    QHash<QString, List> m_lists;
    QElapsedTimer m_clock;
    int m_keepMs = defaultKeepMs;
};
