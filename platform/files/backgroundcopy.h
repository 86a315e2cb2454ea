#pragma once

#include "fileidentity.h"

#include <QString>

#include <future>
#include <memory>

class StagedFile;

// A copy of an open file to a staged file, made by the kernel on a thread of
// its own while the caller reads the same file: the backup of a big list
// then costs no time beside its reading. A copy that is not committed is
// removed; the destructor waits for the thread.
class BackgroundCopy
{
public:
    // Starts copying `source`, the open file whose identity was `identity`
    // when it was opened, to a staged file for `target` that takes its
    // permission bits from `permissionsFrom`.
    BackgroundCopy(const QString &target, const QString &permissionsFrom, int source, const FileIdentity &identity);
    ~BackgroundCopy();
    BackgroundCopy(const BackgroundCopy &) = delete;
    BackgroundCopy &operator=(const BackgroundCopy &) = delete;

    // Waits for the copy (or makes it, where no thread could be had). True
    // when it holds the whole file as it was at `identity`: a file changed
    // meanwhile may have given it some old and some new bytes. Throws the
    // AppError that the copy met.
    bool finish();
    // Renames the finished copy over the target without waiting for the disk
    // (StagedFile::commitUnflushed). Throws AppError.
    void commitUnflushed();

private:
    std::unique_ptr<StagedFile> m_staged;
    int m_source;
    FileIdentity m_identity;
    std::future<bool> m_copying;
};
