#include "findall.h"

#include "apperror.h"
#include "product.h"

namespace FindAll {

namespace {

constexpr int listCount = 99;

// How many items are looked at between two questions whether to stop.
constexpr int itemsBetweenChecks = 64;

} // namespace

Scope Scope::window(const QString &folder, int shownList, std::optional<HeldListBytes> shown)
{
    Scope scope;
    scope.folder = folder;
    scope.shownList = shownList;
    scope.shown = std::move(shown);
    if (shownList >= 1 && shownList <= listCount)
        scope.lists.append(shownList);
    for (int n = 1; n <= listCount; ++n) {
        if (n != shownList)
            scope.lists.append(n);
    }
    return scope;
}

Scope Scope::commandLine(const QString &folder, int list)
{
    Scope scope;
    scope.folder = folder;
    scope.newestFirst = false;
    if (list) {
        scope.lists.append(list);
    } else {
        for (int n = 1; n <= listCount; ++n)
            scope.lists.append(n);
    }
    return scope;
}

QString fileName(int n)
{
    return Product::productName() + QString::number(n) + QStringLiteral(".txt");
}

QString listPath(const QString &folder, int n)
{
    return folder + fileName(n);
}

Result search(const FindQuery &query, const Scope &scope, ListFileCache &cache,
              const std::function<bool()> &abandoned)
{
    Result result;
    if (query.isEmpty())
        return result;
    int sinceCheck = 0;
    auto stop = [&] {
        if (!abandoned || ++sinceCheck < itemsBetweenChecks)
            return false;
        sinceCheck = 0;
        result.abandoned = abandoned();
        return result.abandoned;
    };
    for (int n : scope.lists) {
        if (abandoned && abandoned()) {
            result.abandoned = true;
            return result;
        }
        std::shared_ptr<const SearchedList> items;
        try {
            const HeldListBytes *held = (n == scope.shownList && scope.shown) ? &*scope.shown : nullptr;
            items = cache.refresh(n, listPath(scope.folder, n), held);
        } catch (const AppError &error) {
            result.unreadable.append(fileName(n));
            result.reasons.append(QStringLiteral("error %1: %2").arg(error.number()).arg(error.description()));
            continue;
        } catch (const std::bad_alloc &) {
            result.unreadable.append(fileName(n));
            result.reasons.append(AppError::outOfMemory().description());
            continue;
        }
        if (!items)
            continue;
        Group group{n, items, {}};
        const int count = items->count();
        for (int k = 0; k < count; ++k) {
            if (stop())
                return result;
            const int index = scope.newestFirst ? count - 1 - k : k;
            if (query.matches(items->bytes(index), items->isAscii(index)))
                group.hits.append(index);
        }
        if (!group.hits.isEmpty()) {
            result.itemCount += int(group.hits.size());
            result.groups.append(std::move(group));
        }
    }
    return result;
}

QString countLine(const FindQuery &query, const Result &result)
{
    if (query.isEmpty())
        return QString();
    QString line;
    if (result.itemCount == 0) {
        line = QStringLiteral("no item matches");
    } else {
        const qsizetype lists = result.groups.size();
        line = QStringLiteral("%1 %2 in %3 %4")
                   .arg(result.itemCount)
                   .arg(result.itemCount == 1 ? QStringLiteral("item") : QStringLiteral("items"))
                   .arg(lists)
                   .arg(lists == 1 ? QStringLiteral("list") : QStringLiteral("lists"));
    }
    if (!result.unreadable.isEmpty())
        line += QStringLiteral("; %1 cannot be read").arg(result.unreadable.join(QStringLiteral(", ")));
    return line;
}

QString spokenRow(int list, const QString &name, int item, const QString &text)
{
    const QString head = name.isEmpty() ? QStringLiteral("list %1").arg(list)
                                        : QStringLiteral("list %1 %2").arg(list).arg(name);
    return QStringLiteral("%1, item %2: %3").arg(head).arg(item).arg(text);
}

} // namespace FindAll
