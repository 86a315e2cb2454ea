#pragma once

#include "textmatcher.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// What the user types to find an item in any list: words, which an item must
// all contain in any order, and text in double quotes, which it must contain
// as it stands. Letter case is ignored with the find prompt's case folding.
class FindQuery
{
public:
    // A stretch of an item's text that a word or phrase covers.
    struct Mark
    {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Mark &, const Mark &) = default;
    };

    FindQuery() = default;
    explicit FindQuery(const QString &typed);

    // The words and phrases of a typed text: words are separated by spaces;
    // a double quote opens a phrase, which runs to the next one (or to the
    // end, while the user is still typing it) and keeps its spaces.
    static QStringList terms(const QString &typed);

    // Whether there is nothing to look for.
    bool isEmpty() const { return m_matchers.empty(); }
    const QStringList &terms() const { return m_terms; }

    // Whether an item, as the list file's bytes, holds every word and phrase;
    // `ascii` tells that the bytes are plain ASCII. Other bytes are matched
    // as the list shows them: UTF-8, else Latin-1.
    bool matches(QByteArrayView item, bool ascii) const;
    bool matchesText(QStringView text) const;

    // Where the words and phrases stand in `text`, in order, overlapping
    // ones joined; never half a surrogate pair.
    QList<Mark> marks(QStringView text) const;

private:
    QStringList m_terms;
    std::vector<TextMatcher> m_matchers;
};
