#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A whole new content for a file, put in place so that at every moment,
// across a kill and a power cut, the file holds either its complete old or
// its complete new content: the new content goes to a new file in the same
// folder, is flushed and given the old file's permission bits, and is then
// renamed over the old file; the folder is flushed last.
namespace ReplacedFile {

enum class Step { Create, Write, Flush, Rename, FlushFolder };

// Called before each step; a test throws there to make that step fail.
using StepHook = std::function<void(Step)>;

// The new file beside `path` while its content is written.
QString stagedPath(const QString &path);

// Replaces `path`'s content by `bytes` as described above. Throws AppError,
// whose description says where the list is: a failure before the rename
// leaves `path` as it was and removes the new file; a failed rename leaves
// `path` as it was and the complete new content in the staged file, which
// the description names. A failure when flushing the folder comes after the
// new content is in place.
void replace(const QString &path, const QByteArray &bytes, const StepHook &hook = {});

} // namespace ReplacedFile
