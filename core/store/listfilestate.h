#pragma once

#include "fileidentity.h"
#include "textfile.h"

#include <QByteArray>
#include <QList>

#include <variant>

// A list file's whole content in memory: `pieces` (which point into `owners`)
// are what the file holds while it has the identity `identity`.
struct ListFileContent
{
    FileIdentity identity;
    ByteSlices pieces;
    QList<QByteArray> owners;
};

// What the current list knows about its list file beyond the items it shows,
// so that a load reads no more of the file than it must. One of:
//
//   NotHeld   the items are not held as the file's bytes: nothing loaded yet,
//             a load that failed, or a cleanse since the load;
//   AsLoaded  the items hold the file's bytes as the load found them;
//   Appended  as loaded, and since then only the program appended to the
//             file, which is now `after`: a load reads only what follows;
//   Written   the program itself has just written (or read) the file's whole
//             `content`: a load takes it instead of reading the file.
//
// A load takes what its state offers only while the file still has the
// identity the state names; the file tells that nobody changed it since.
//
// The transitions; none other changes the state:
//
//   any       -- loaded(identity) -->                 AsLoaded
//   any       -- loadFailed() -->                     NotHeld
//   AsLoaded  -- appended(before, after) -->          Appended{after}, when
//   Appended                                          `before` is the file as
//                                                     loaded or last appended
//                                                     to and `after` the same
//                                                     file; else AsLoaded
//   any       -- wrote(content) -->                   Written{content}
//   AsLoaded  -- cleansing() -->                      NotHeld
//   Appended
//
// Besides, loadedIdentity() is the file as the items were last loaded from
// it, or as a cleanse that kept every item left it (cleansedAs()).
class ListFileState
{
public:
    struct NotHeld
    {
    };
    struct AsLoaded
    {
    };
    struct Appended
    {
        FileIdentity after;
    };
    struct Written
    {
        ListFileContent content;
    };
    using State = std::variant<NotHeld, AsLoaded, Appended, Written>;

    const State &state() const { return m_state; }
    const FileIdentity &loadedIdentity() const { return m_loadedIdentity; }
    // The items hold the file's bytes as they are at loadedIdentity().
    bool holdsFileBytes() const;

    // What a load may take instead of reading the whole file `now`: the
    // content the program wrote, or whether only the program appended since
    // the load.
    const ListFileContent *writtenContent(const FileIdentity &now) const;
    bool onlyAppendedTo(const FileIdentity &now) const;

    void loaded(const FileIdentity &identity);
    void loadFailed();
    void appended(const FileIdentity &before, const FileIdentity &after);
    void wrote(ListFileContent content);
    void cleansing();
    void cleansedAs(const FileIdentity &identity) { m_loadedIdentity = identity; }

private:
    State m_state = NotHeld{};
    FileIdentity m_loadedIdentity;
};
