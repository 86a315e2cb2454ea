/*
 * Exercises GetPathDialog over a GetPath and a temporary folder on disk, checking that clicks on
 * folders, files and drives reach GetPath and the saved list, and that the window goes away when
 * it should. Before each test init builds a fresh application, folder tree and active window, and
 * cleanup takes down the window and the application. The tests act on child widgets found by
 * object name and read the outcome from the widgets, from GetPath's folder or from the list's
 * items.
 */
#include "getpathdialog.h"
#include "getpath.h"
#include "liststore.h"
#include "testapp.h"
#include "windowlayout.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using WindowLayout::toPixels;

class TestGetPathDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void designPlaces();
    void singleClickOpensAFolderAndSaves();
    void fileClickThenSaveFilePath();
    void driveChangeHidesTheFiles();
    void driveThatHasGoneClosesTheWindow();
    void escHides();
    void closeButtonCloses();
    void anotherWindowActiveCloses();

private:
    QListWidget *dir1() const { return m_form->findChild<QListWidget *>(QStringLiteral("Dir1")); }
    QListWidget *file1() const { return m_form->findChild<QListWidget *>(QStringLiteral("File1")); }
    QComboBox *drive1() const { return m_form->findChild<QComboBox *>(QStringLiteral("Drive1")); }
    QPushButton *button(const char *name) const
    {
        return m_form->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    void clickRow(QListWidget *list, const QString &text);
    QStringList items() const;

    std::unique_ptr<TestApp> m_t;
    // Borrowed from the application in m_t, so it is valid only between init and cleanup.
    GetPath *m_getPath = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_base;
    // The window has no parent and cleanup deletes it. The guarded pointer turns null if the
    // window is destroyed earlier, which makes that delete harmless.
    QPointer<GetPathDialog> m_form;
};

void TestGetPathDialog::init()
{
    m_t = std::make_unique<TestApp>();
    openList(*m_t, "first");
    m_t->app.list().listProcess(qint16(0), ListOp::Load);
    m_getPath = &m_t->app.getPath();
    m_dir = std::make_unique<QTemporaryDir>();
    // Symbolic links in the temporary path are resolved here, so the string comparisons with
    // GetPath's folder use one spelling.
    m_base = QDir(m_dir->path()).canonicalPath();
    QDir base(m_base);
    QVERIFY(base.mkpath(QStringLiteral("my folder")));
    // A name with a leading dot checks that hidden files are listed as well.
    QFile f(base.filePath(QStringLiteral("my folder/.hidden")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QFile g(base.filePath(QStringLiteral("my folder/z.txt")));
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.close();
    // The order of the drives matters: the window opens on m_base at index 1, so Up leads to "/"
    // and Down to a folder that is never created.
    m_getPath->start(m_base, {QStringLiteral("/"), m_base, m_base + "/unplugged"});
    m_form = new GetPathDialog(*m_getPath, PopupCommands{m_t->app.commands(), m_t->app.runner()});
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestGetPathDialog::cleanup()
{
    // The window goes first, because it was built on GetPath and the commands that belong to m_t.
    delete m_form;
    m_t.reset();
}

void TestGetPathDialog::clickRow(QListWidget *list, const QString &text)
{
    // Matching the end of the text finds a row whatever stands in front of the name; the first
    // match is taken.
    QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchEndsWith);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QListWidgetItem *item = found.first();
    // visualItemRect is in viewport coordinates, so a row scrolled out of view would put the click
    // outside the list.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList TestGetPathDialog::items() const
{
    QStringList out;
    for (int i = 0; i < m_t->app.list().count(); ++i)
        out.append(m_t->app.list().item(i));
    return out;
}

void TestGetPathDialog::designPlaces()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Get Path"));
    QCOMPARE(m_form->size(), toPixels(QRect(0, 0, 7740, 7650)).size());
    QCOMPARE(drive1()->geometry(), toPixels(QRect(150, 240, 3495, 315)));
    QCOMPARE(dir1()->geometry(), toPixels(QRect(150, 840, 3495, 6615)));
    QCOMPARE(file1()->geometry(), toPixels(QRect(3960, 840, 3615, 4905)));
    QCOMPARE(button("Command1")->text(), QStringLiteral("Save dir path"));
    QCOMPARE(button("Command2")->text(), QStringLiteral("Save file path"));
    QCOMPARE(button("Command3")->text(), QStringLiteral("Close"));
    QCOMPARE(button("Command3")->geometry(), toPixels(QRect(6360, 6900, 1215, 550)));
    QVERIFY(button("Command1")->font().bold());
    QCOMPARE(drive1()->currentText(), m_base);
    QCOMPARE(drive1()->itemText(0), QStringLiteral("/"));
    // Nothing can be saved until a row has been clicked: a folder click enables Command1, and a
    // file click enables Command2.
    QVERIFY(!button("Command1")->isEnabled());
    QVERIFY(!button("Command2")->isEnabled());
    QVERIFY(file1()->isVisible());
}

void TestGetPathDialog::singleClickOpensAFolderAndSaves()
{
    clickRow(dir1(), QStringLiteral("my folder"));
    QCOMPARE(m_getPath->folder(), m_base + "/my folder");
    QVERIFY(button("Command1")->isEnabled());
    QVERIFY(!button("Command2")->isEnabled());
    QCOMPARE(file1()->count(), 2);
    QCOMPARE(file1()->item(0)->text(), QStringLiteral(".hidden"));
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    // The path is appended after the existing item, wrapped in double quotes, which keeps the
    // space in "my folder" inside one quoted path.
    QCOMPARE(items(), (QStringList{"first", "\"" + m_base + "/my folder\""}));
    QVERIFY(m_form->isVisible());
}

void TestGetPathDialog::fileClickThenSaveFilePath()
{
    clickRow(dir1(), QStringLiteral("my folder"));
    clickRow(file1(), QStringLiteral("z.txt"));
    QVERIFY(button("Command2")->isEnabled());
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QCOMPARE(items().last(), "\"" + m_base + "/my folder/z.txt\"");
    QVERIFY(m_form->isVisible());
}

void TestGetPathDialog::driveChangeHidesTheFiles()
{
    clickRow(dir1(), QStringLiteral("my folder"));
    drive1()->setFocus();
    // Up moves the combo box from index 1 to index 0, which is "/".
    QTest::keyClick(drive1(), Qt::Key_Up);
    QCOMPARE(m_getPath->folder(), QStringLiteral("/"));
    QVERIFY(!file1()->isVisible());
    QVERIFY(!button("Command1")->isEnabled());
    QVERIFY(!button("Command2")->isEnabled());
    // The root is a row of its own. Clicking it counts as choosing a folder, which brings back the
    // file list and Command1.
    QCOMPARE(dir1()->item(0)->text(), QStringLiteral("/"));
    QTest::mouseClick(dir1()->viewport(), Qt::LeftButton, {}, dir1()->visualItemRect(dir1()->item(0)).center());
    QVERIFY(file1()->isVisible());
    QVERIFY(button("Command1")->isEnabled());
}

void TestGetPathDialog::driveThatHasGoneClosesTheWindow()
{
    drive1()->setFocus();
    // Down moves from index 1 to index 2, the "unplugged" folder that does not exist.
    QTest::keyClick(drive1(), Qt::Key_Down);
    // The closing may come on a later event loop pass, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(!m_form->isVisible());
    QCOMPARE(m_t->desk.messageTexts(), QStringList{"Drive unavailable"});
}

void TestGetPathDialog::escHides()
{
    QTest::keyClick(dir1(), Qt::Key_Escape);
    // Esc hides the window without destroying it, so the guarded pointer must still be set.
    QVERIFY(!m_form.isNull());
    QVERIFY(!m_form->isVisible());
}

void TestGetPathDialog::closeButtonCloses()
{
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    QTRY_VERIFY(!m_form->isVisible());
}

void TestGetPathDialog::anotherWindowActiveCloses()
{
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QTRY_VERIFY(!m_form->isVisible());
    // Closing because another window became active is silent, unlike the drive that has gone.
    QVERIFY(m_t->desk.messages.isEmpty());
}

QTEST_MAIN(TestGetPathDialog)
#include "tst_getpathdialog.moc"
