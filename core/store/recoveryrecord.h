#pragma once

#include "fileidentity.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// What a file left beside a list file by one of the program's writes says of
// that write, by its kind (the end of its name, after the process and count:
// see StagedFile):
//
//   new                            a rewrite's new content, not yet complete
//                                  (the staged file names itself so)
//   ready.<inode>.<size>.<mtime>   a rewrite's complete new content, waiting
//                                  for its rename over the list file; the
//                                  numbers are the list file as that rewrite
//                                  read it (the time in nanoseconds)
//   append.<inode>.<offset>.<length>.<head>
//                                  an append that is running: the file, where
//                                  its bytes begin, how many there are and
//                                  the first of them, in hex
//
// An opening of the list reads these to finish or undo what a killed program
// left unfinished.
struct RecoveryRecord
{
    struct Unfinished
    {
        friend bool operator==(const Unfinished &, const Unfinished &) = default;
    };
    struct Ready
    {
        quint64 inode = 0;
        qint64 size = 0;
        qint64 mtimeNs = 0;
        // Whether the list file `now` is still the file this rewrite read.
        bool isStill(const FileIdentity &now) const
        {
            return now.exists && now.inode == inode && now.size == size && now.mtimeNs == mtimeNs;
        }
        friend bool operator==(const Ready &, const Ready &) = default;
    };
    struct Append
    {
        quint64 inode = 0;
        qint64 offset = 0;
        qint64 length = 0;
        QByteArray head;
        friend bool operator==(const Append &, const Append &) = default;
    };

    // Bytes of the start of an append kept in its record: enough to tell the
    // program's cut bytes from another program's line.
    static constexpr qsizetype headBytes = 16;

    // The record of a rewrite that read the list file at `read`.
    static RecoveryRecord ready(const FileIdentity &read);
    // The record of an append of `bytes` to the file `file` at its present end.
    static RecoveryRecord append(const FileIdentity &file, const QByteArray &bytes);

    // The kind that names this record.
    QString kind() const;
    // The record a kind names; nothing for a kind this program does not write
    // (another name, a missing or extra field, a field that is not a number).
    static std::optional<RecoveryRecord> parse(QStringView kind);

    std::variant<Unfinished, Ready, Append> what;

    friend bool operator==(const RecoveryRecord &, const RecoveryRecord &) = default;
};
