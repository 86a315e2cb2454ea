#pragma once

#include <QString>

#include <functional>

// A seam for tests and for the crash test's driver: every step of a durable
// write passes through hit() first. A hook installed there can make the step
// fail (by returning a system error code), hold it up, or change the files at
// that moment as another program would. Without a hook the steps run as they are.
namespace FaultPoints {

enum class Point {
    StageOpen,    // a staged new file is created beside its target
    StageWrite,   // its bytes are written
    StageSync,    // it is flushed to the disk
    StageReady,   // it is marked complete, waiting for its rename
    BeforeCheck,  // just before the check that the target is still as read
    Rename,       // it is renamed over its target
    FolderSync,   // the folder is flushed, making the rename durable
    AppendRecord, // the record of an append in progress is created
    AppendWrite,  // appended bytes are written
    AppendSync,   // appended bytes are flushed
    NameGone,     // a write or a load found no file under the name and waits for it
};

// Returns 0 to let the step run, or an errno value for the step to fail with.
using Hook = std::function<int(Point point, const QString &path)>;

// Installs `hook` for every later step; an empty hook removes it.
void setHook(Hook hook);

// Runs the hook for `point`; throws the AppError of the code it returns.
// `creating` tells, as for AppError::fromErrno, whether the file may not exist yet.
void hit(Point point, const QString &path, bool creating = false);

} // namespace FaultPoints
