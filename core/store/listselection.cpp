#include "listselection.h"

#include "textrules.h"

ListSelection::ListSelection() : m_listNames(listCount + 1) {}

void ListSelection::setListName(int k, const QString &name)
{
    if (k >= 0 && k < m_listNames.size())
        m_listNames[k] = name;
}

QString ListSelection::cleanName(const QString &text)
{
    // Breaks become spaces as in an item; no cut before the trim.
    QString name = TextRules::filterCRLF(text, text.size()).text;
    for (QChar &c : name) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return leftWhole(trimSpaces(name), nameLength);
}

QString ListSelection::listDisplayName(qint16 k) const
{
    const QString name = m_listNames.value(k);
    if (!name.isEmpty())
        return name;
    return QStringLiteral("List %1").arg(k + 1);
}

void ListSelection::fillListSelector()
{
    m_selectorNames.clear();
    for (qint16 k = 0; k < listCount; ++k)
        m_selectorNames.append(listDisplayName(k));
    m_selectorPosition = -1;
    emit selectorFilled(m_selectorNames);
}

void ListSelection::setSelectorPosition(int position)
{
    if (position == m_selectorPosition)
        return;
    m_selectorPosition = position;
    emit selectorPositionChanged(position);
}
