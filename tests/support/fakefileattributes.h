#pragma once

#include "apperror.h"
#include "posixfileattributes.h"
#include "testapp.h"

#include <QStringList>

#include <optional>

// The real file system's attributes, with every permission change recorded
// (and the file's content at that moment), a change that can be made to fail
// as when another user's program holds the file, and files that can be made
// to look missing.
class FakeFileAttributes : public PosixFileAttributes
{
public:
    bool exists(const QString &path) override
    {
        return !hideAll && PosixFileAttributes::exists(path);
    }

    void setReadOnly(const QString &path, bool readOnly) override
    {
        calls.append(QStringLiteral("setReadOnly %1 [%2]").arg(readOnly).arg(QString::fromLatin1(readBytes(path))));
        if (failWith)
            throw *failWith;
        PosixFileAttributes::setReadOnly(path, readOnly);
    }

    QStringList calls;
    std::optional<AppError> failWith;
    bool hideAll = false;
};
