#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// Which of the 99 lists is current, the lists left most recently, the lists'
// names and the list selector that shows them. List switching works here.
class ListSelection : public QObject
{
    Q_OBJECT

public:
    static constexpr int listCount = 99;
    // The characters a list name keeps.
    static constexpr int nameLength = 10;

    // The three lists left most recently, zero-based, place 0 the latest;
    // -1 marks an empty place.
    using ListHistory = std::array<qint16, 3>;

    ListSelection();

    // The current list, zero-based.
    qint16 listNumber() const { return m_listNumber; }
    void setListNumber(qint16 number) { m_listNumber = number; }

    const ListHistory &listHistory() const { return m_listHistory; }
    void setListHistory(const ListHistory &history) { m_listHistory = history; }

    // The name of list `k` (zero-based); empty when it has none.
    QString listName(int k) const { return m_listNames.value(k); }
    void setListName(int k, const QString &name);
    // A text as a list name: each line break and every other control
    // character a space (a name is one settings line), spaces trimmed at
    // both ends, cut to its first 10 characters.
    static QString cleanName(const QString &text);
    // "List 7", or the list's name when it has one; `k` is zero-based.
    QString listDisplayName(qint16 k) const;

    // Fills the selector with the 99 display names; selects nothing.
    void fillListSelector();
    // Selector entries and the selected position (-1 none).
    const QStringList &selectorNames() const { return m_selectorNames; }
    int selectorPosition() const { return m_selectorPosition; }
    void setSelectorPosition(int position);

signals:
    void selectorFilled(const QStringList &names);
    void selectorPositionChanged(int position);

private:
    qint16 m_listNumber = 0;
    ListHistory m_listHistory{qint16(-1), qint16(-1), qint16(-1)};
    QStringList m_listNames;
    QStringList m_selectorNames;
    int m_selectorPosition = -1;
};
