#pragma once

#include "findquery.h"
#include "listfilecache.h"
#include "searchedlist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// One search of every list for the items that hold what was typed.
namespace FindAll {

// Which lists a search looks through, and how it orders what it finds.
struct Scope
{
    // The lists folder, ending in "/".
    QString folder;
    // The lists to look through (1..99), in the order they are shown.
    QList<int> lists;
    // The newest item of a list first (as a user looks back for something
    // saved); otherwise file order.
    bool newestFirst = true;
    // The shown list (1..99) and the bytes the program holds of it; 0 none.
    int shownList = 0;
    std::optional<HeldListBytes> shown;

    // Every list, the shown one first, newest items first: the find window's.
    static Scope window(const QString &folder, int shownList, std::optional<HeldListBytes> shown);
    // Every list, or only `list` when it is not 0, in number and file order:
    // the command line's.
    static Scope commandLine(const QString &folder, int list);
};

// The items of one list that match, in the order shown.
struct Group
{
    int list = 0;
    std::shared_ptr<const SearchedList> items;
    // Zero-based item numbers.
    QList<int> hits;
};

struct Result
{
    QList<Group> groups;
    // The list files that could not be read: their names, and the reasons.
    QStringList unreadable;
    QStringList reasons;
    int itemCount = 0;
    // The search stopped early: a newer one replaced it.
    bool abandoned = false;
};

// The path of list `n`'s file in `folder`, and its name.
QString listPath(const QString &folder, int n);
QString fileName(int n);

// Looks through the lists of `scope` for the items that `query` matches.
// `abandoned` is asked between items: when it answers true the search stops
// and the result says so.
Result search(const FindQuery &query, const Scope &scope, ListFileCache &cache,
              const std::function<bool()> &abandoned = {});

// The line under the results: how many items in how many lists match, and
// the list files that could not be read. Empty for an empty query.
QString countLine(const FindQuery &query, const Result &result);

// A result row as a screen reader reads it: "list 3 shopping, item 12: milk
// and eggs" (the name left out when the list has none).
QString spokenRow(int list, const QString &name, int item, const QString &text);

} // namespace FindAll
