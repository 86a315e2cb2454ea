/*
 * Answers questions with a fresh stat that follows links; only setReadOnly changes the file, in
 * its write bits.
 */
#pragma once

#include "fileattributes.h"

class PosixFileAttributes : public FileAttributes
{
public:
    FileTime modificationTime(const QString &path) override;
    bool exists(const QString &path) override;
    bool isDirectory(const QString &path) override;
    bool isReadOnly(const QString &path) override;
    void setReadOnly(const QString &path, bool readOnly) override;
};
