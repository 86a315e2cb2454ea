#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ErrorReport;
class ListSelection;
class ListStore;
class Printer;

// What Print List reads of the current list.
struct PrintSource
{
    // The rows of the list on screen.
    int rowCount = 0;
    bool invertOrder = false;
    // Zero-based; the list's files carry the number + 1.
    qint16 listNumber = 0;
    // "List 7", or the list's name when it has one.
    QString listDisplayName;
    // The text of item table slot `index`.
    std::function<QString(qint16 index)> fetchItem;

    // The current list of `list`, as `lists` names it. Each fetch names the
    // list store's procedure in `errors`, then the print's again, so a
    // failure of the printer is reported as the print's.
    static PrintSource of(ListStore &list, const ListSelection &lists, ErrorReport &errors);
};

// The print routine of the Print List window and the texts the window shows.
class PrintList
{
public:
    // Item lines on a page when the pages carry numbered headers.
    static constexpr int pageLines = 75;
    // The characters of an item that are printed.
    static constexpr int itemCut = 120;

    // The name the print reports its failures under.
    static inline const QString procedureName = QStringLiteral("printList");
    // The fonts the window offers to print in; the first is the one kept
    // when the printer has not the one chosen.
    static inline const QStringList fontChoices = {QStringLiteral("Arial"), QStringLiteral("Lucida Console"),
                                                   QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")};

    explicit PrintList(Printer &printer) : m_printer(printer) {}

    // Prints every item of `source`, one line each, in the order of the
    // screen, with a header block on the first page or, with `pageBreaks`,
    // a numbered one on every page of 75 item lines; then ends the document.
    // Returns the count of items printed. Printer failures pass through.
    qint16 printList(const PrintSource &source, bool lineNumbers, bool pageBreaks);

    // Sets the printer's font to `wanted`. When the printer reports another
    // font (it does not have it), sets `first` instead, once, so a missing
    // first font cannot start a loop. Returns the font name set.
    QString chooseFont(const QString &wanted, const QString &first);

    // The text at the start of every printed line: 20 spaces.
    static QString printMargin();
    // The list's name and item count ("List 3   Recipes       42 items").
    static QString detailsText(const PrintSource &source);
    // The printer's name as the window shows it (">>   " and the name).
    static QString printerText(const QString &deviceName);
    // The PDF file that takes the printout of the list file `listPath` when
    // there is no printer: beside it, ".pdf" for ".txt"; but where the list
    // lives in a hidden folder (the installed program's ~/.local/share), in
    // `documentsFolder`, where the user finds it.
    static QString printoutPath(const QString &listPath, const QString &documentsFolder = QString());
    // The user's documents folder (XDG_DOCUMENTS_DIR) when it exists, else
    // the home folder.
    static QString documentsFolder();

private:
    void printPageHeader(const QString &listName, bool numbered);

    Printer &m_printer;
    qint16 m_pageCounter = 0;
};
