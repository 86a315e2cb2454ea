#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "fileattributes.h"
#include "fileidentity.h"

class App;
class AppError;

// The operations of `listProcess`; any other value acts as Load.
enum ListOp : int {
    LoadAndCopy = 1,
    Load = 2,
    CompareClipboard = 3,
    CopyToClipboard = 4,
    FetchItem = 5,
    WriteList = 6,
};

// The current list in memory (the item table, mirrored by the list on screen),
// its list file and companions, and the list selector's names.
class ListStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxItems = 1000;
    static constexpr int tableSlots = 1001;
    static constexpr int listCount = 99;

    explicit ListStore(App &app);

    // The single entry point to load, select, copy, compare, fetch and write
    // back the list. `index` is read once, before `currentItem` changes.
    void listProcess(qint16 &index, ListOp op);
    void listProcess(qint16 &&index, ListOp op) { listProcess(index, op); }

    // Builds the current list's paths, refreshes its backup copy and creates
    // a missing list file with the sample item. Does not load the list.
    void openListFiles();
    // Rewrites the list file without its blank lines.
    void file_cleanse();

    // "List 7", or the list's name when it has one; `k` is zero-based.
    QString listDisplayName(qint16 k) const;
    // Fills the selector with the 99 display names; selects nothing.
    void fillListSelector();

    // The item table: slots 0..count-1 hold the items in file order; every
    // other slot up to 1000 reads as the empty text.
    int count() const { return int(m_items.size()); }
    const QString &item(int index) const;
    // The row of `List1` showing table slot `index`, and back.
    int rowOfIndex(int index) const;
    int indexOfRow(int row) const;

    qint16 currentItem() const { return m_currentItem; }
    void setCurrentItem(qint16 index) { m_currentItem = index; }
    // The selected row of `List1`, -1 when none.
    int selectedRow() const { return m_selectedRow; }
    // A row selected by the user (mouse or keys): records the selection the
    // way the list's click does before it acts.
    void recordSelection(int row);

    bool invertOrder() const { return m_invertOrder; }
    void setInvertOrder(bool invert);

    qint16 listNumber() const { return m_listNumber; }
    void setListNumber(qint16 number) { m_listNumber = number; }
    QString listName(int k) const { return m_listNames.value(k); }
    void setListName(int k, const QString &name);

    // Selector entries and the selected position (-1 none).
    const QStringList &selectorNames() const { return m_selectorNames; }
    int selectorPosition() const { return m_selectorPosition; }
    void setSelectorPosition(int position);

    FileTime listFileTime() const { return m_listFileTime; }
    // Whether the file held, at the last load, lines after those the table
    // was loaded from: an item appended now would not be shown.
    bool fileHoldsHiddenLines() const { return m_hiddenLines; }
    const QString &listPath() const { return m_listPath; }
    const QString &backupPath() const { return m_backupPath; }
    const QString &tempPath() const { return m_tempPath; }
    const QString &helpPath() const { return m_helpPath; }

    // Output position to table slot, for WriteList; -1 marks no item.
    QVector<qint16> &writeOrder() { return m_writeOrder; }

    // Results of CompareClipboard and FetchItem.
    const QString &selectedText() const { return m_selectedText; }
    bool itemPresent() const { return m_itemPresent; }
    bool clipboardMatches() const { return m_clipboardMatches; }
    const QString &fetchedText() const { return m_fetchedText; }

signals:
    // The table is about to be rebuilt, and was rebuilt: the list shows other rows now.
    void itemsAboutToReset();
    void itemsReset();
    void selectionChanged(int row);
    void invertOrderChanged(bool invert);
    void selectorFilled(const QStringList &names);
    void selectorPositionChanged(int position);

private:
    void load(qint16 requested, bool copy);
    void compareClipboard();
    void copyToClipboard();
    void fetchItem(qint16 index);
    void writeList();
    void selectByProgram(int row);
    void makeBackup();
    void reportBackupFailure(const AppError &error);
    void createSample();

    App &m_app;
    QList<QString> m_items;
    // Per item: the line was not valid UTF-8 and was read as Latin-1.
    QList<bool> m_latin1;
    qint16 m_currentItem = 0;
    int m_selectedRow = -1;
    qint16 m_listNumber = 0;
    bool m_invertOrder = false;
    QStringList m_listNames;
    QStringList m_selectorNames;
    int m_selectorPosition = -1;
    FileTime m_listFileTime = 0;
    // The list file as the table was loaded from it (or cleansed it since).
    FileIdentity m_loadedIdentity;
    bool m_hiddenLines = false;
    QString m_listPath;
    QString m_backupPath;
    QString m_tempPath;
    QString m_helpPath;
    QVector<qint16> m_writeOrder;
    QString m_selectedText;
    bool m_itemPresent = false;
    bool m_clipboardMatches = false;
    QString m_fetchedText;
};
