#include "printlist.h"

#include "errorreport.h"
#include "listselection.h"
#include "liststore.h"
#include "printer.h"
#include "textrules.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

PrintSource PrintSource::of(ListStore &list, const ListSelection &lists, ErrorReport &errors)
{
    PrintSource source;
    source.rowCount = list.count();
    source.invertOrder = list.invertOrder();
    source.listNumber = lists.listNumber();
    source.listDisplayName = lists.listDisplayName(lists.listNumber());
    source.fetchItem = [&list, &errors](qint16 index) {
        QString text = list.fetchItem(index);
        errors.setErrorContext(PrintList::procedureName);
        return text;
    };
    return source;
}

QString PrintList::printMargin()
{
    return QString(20, QLatin1Char(' '));
}

qint16 PrintList::printList(const PrintSource &source, bool lineNumbers, bool pageBreaks)
{
    qint16 count = 0;
    m_pageCounter = 0;
    const int n = source.rowCount;
    for (int i = 0; i < n; ++i) {
        const qint16 index = qint16(source.invertOrder ? n - 1 - i : i);
        const QString text = leftWhole(source.fetchItem(index), itemCut);
        if (pageBreaks) {
            if (count % pageLines == 0) {
                if (count != 0)
                    m_printer.newPage();
                printPageHeader(source.listDisplayName, true);
            }
        } else if (count == 0) {
            printPageHeader(source.listDisplayName, false);
        }
        QString line = printMargin();
        if (lineNumbers)
            line += QStringLiteral("%1").arg(index + 1, 4, 10, QLatin1Char('0')) + QString(8, QLatin1Char(' '));
        m_printer.printLine(line + text);
        ++count;
    }
    m_printer.endDoc();
    return count;
}

void PrintList::printPageHeader(const QString &listName, bool numbered)
{
    QString h = printMargin() + QStringLiteral("Gleanbox") + QString(7, QLatin1Char(' ')) + listName;
    if (numbered) {
        ++m_pageCounter;
        h += QString(40, QLatin1Char(' ')) + QStringLiteral("Page ") + QString::number(m_pageCounter);
    }
    const QString blank = QStringLiteral(" ");
    m_printer.printLine(blank);
    m_printer.printLine(h);
    m_printer.printLine(blank);
    m_printer.printLine(blank);
    m_printer.printLine(blank);
}

QString PrintList::chooseFont(const QString &wanted, const QString &first)
{
    m_printer.setFontName(wanted);
    if (wanted == first || m_printer.fontName() == wanted)
        return wanted;
    m_printer.setFontName(first);
    return first;
}

QString PrintList::detailsText(const PrintSource &source)
{
    const QString h = QStringLiteral("List ") + QString::number(source.listNumber + 1);
    QString details = source.listDisplayName != h ? h + QString(3, QLatin1Char(' ')) + source.listDisplayName : h;
    return details + QString(7, QLatin1Char(' ')) + QString::number(source.rowCount) + QStringLiteral(" items");
}

QString PrintList::printerText(const QString &deviceName)
{
    return QStringLiteral(">>   ") + deviceName;
}

QString PrintList::printoutPath(const QString &listPath, const QString &documentsFolder)
{
    QString path = listPath;
    if (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        path.chop(4);
    path += QStringLiteral(".pdf");
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QStringList folders = path.left(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool hidden = std::any_of(folders.cbegin(), folders.cend(),
                                    [](const QString &folder) { return folder.startsWith(QLatin1Char('.')); });
    if (!hidden || documentsFolder.isEmpty())
        return path;
    QString into = documentsFolder;
    if (!into.endsWith(QLatin1Char('/')))
        into += QLatin1Char('/');
    return into + path.mid(slash + 1);
}

QString PrintList::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
