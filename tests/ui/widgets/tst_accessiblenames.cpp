#include "app.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "aboutwindow.h"
#include "optionpickerpopup.h"
#include "helpwindow.h"
#include "iteminputdialog.h"
#include "getpathdialog.h"
#include "printlistdialog.h"
#include "savedsettingswindow.h"
#include "liststore.h"
#include "mathevaluatorwindow.h"
#include "variablewindow.h"
#include "popupwindows.h"
#include "testapp.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// What a screen reader announces with a name of its own: every role but the
// bare containers and the labels, whose text is what they say.
bool needsName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::StaticText:
    case QAccessible::Separator:
        return false;
    default:
        return true;
    }
}

// The visible controls under `node` that a screen reader would announce
// without a name, each as its path of object names and its role.
void collectUnnamed(QAccessibleInterface *node, const QString &path, QStringList &unnamed, int &walked)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child || child->state().invisible || child->state().offscreen)
            continue;
        const QString name = child->object() ? child->object()->objectName() : QString();
        const QString here = path + QLatin1Char('/') + (name.isEmpty() ? QString::number(i) : name);
        ++walked;
        if (needsName(child->role()) && child->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(here + QStringLiteral(" (role %1)").arg(int(child->role()), 0, 16));
        collectUnnamed(child, here, unnamed, walked);
    }
}

} // namespace

// Each window of the program, shown as the user meets it, read through its
// accessible tree as a screen reader reads it.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyVisibleControlHasAName_data();
    void everyVisibleControlHasAName();
    void namesInTheProgramsWords_data();
    void namesInTheProgramsWords();
    void aPromptNamesItsBox();

private:
    QWidget *open(const QString &window);

    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<PopupWindows> m_popups;
    std::unique_ptr<QWidget> m_popup;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAccessibleNames::init()
{
    m_t = std::make_unique<TestApp>();
    openList(*m_t, "alpha one\r\nbeta two\r\ngamma three");
    m_t->app.list().listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
    m_form->placeWindowTwips(QRect(1500, 1500, 6630, 12240));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestAccessibleNames::cleanup()
{
    m_popup.reset();
    m_popups.reset();
    m_form.reset();
    m_t.reset();
    m_dir.reset();
}

QWidget *TestAccessibleNames::open(const QString &window)
{
    App &app = m_t->app;
    const PopupCommands commands{app.commands(), app.runner()};
    const HelpAboutLogic helpAbout{app.errors(), app.list(), app.folders(), app.shell(), commands};
    QWidget *shown = nullptr;
    if (window == QLatin1String("Form1")) {
        return m_form.get();
    } else if (window == QLatin1String("Form2")) {
        shown = new AboutWindow(helpAbout, m_form.get());
    } else if (window == QLatin1String("Form4")) {
        auto *picker = new OptionPickerPopup(m_form.get());
        picker->fill({QStringLiteral("( )"), QStringLiteral("[ ]")}, 0, QStringLiteral("wrap"),
                     QRect(1500, 1500, 2000, 3000));
        shown = picker;
    } else if (window == QLatin1String("Form5")) {
        writeBytes(app.folders().appDir() + QStringLiteral("Help.txt"), "Help\r\nF1 pastes");
        shown = new HelpWindow(helpAbout, m_form.get());
    } else if (window == QLatin1String("Form6")) {
        shown = new ItemInputDialog(m_form.get(), &m_t->clipboard);
    } else if (window == QLatin1String("Form7")) {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString base = QDir(m_dir->path()).canonicalPath();
        QDir(base).mkpath(QStringLiteral("folder"));
        writeBytes(base + QStringLiteral("/folder/file.txt"), "x");
        app.getPath().start(base, {QStringLiteral("/"), base});
        auto *getPath = new GetPathDialog(app.getPath(), commands, m_form.get());
        shown = getPath;
        getPath->show();
        app.getPath().clickFolder(1);
    } else if (window == QLatin1String("Form8")) {
        shown = new PrintListDialog(app.list(), app.lists(), app.errors(), app.feedback(), app.printer(), commands,
                                    m_form.get());
    } else if (window == QLatin1String("Form9")) {
        shown = new SavedSettingsWindow(app.settings(), commands, m_form.get());
    } else if (window == QLatin1String("mathForm1")) {
        auto *math = new MathEvaluatorWindow(app.math(), commands, m_form.get());
        app.math().openMathEvaluator();
        shown = math;
    } else if (window == QLatin1String("mathForm2")) {
        shown = new VariableWindow(app.math(), commands, m_form.get());
    }
    m_popup.reset(shown);
    if (shown)
        shown->show();
    return shown;
}

void TestAccessibleNames::everyVisibleControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const char *w : {"Form1", "Form2", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9", "mathForm1",
                          "mathForm2"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void TestAccessibleNames::everyVisibleControlHasAName()
{
    QFETCH(QString, window);
    QWidget *w = open(window);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(w);
    QVERIFY(root);
    QStringList unnamed;
    int walked = 0;
    collectUnnamed(root, window, unnamed, walked);
    // The walk reached the window's controls, not just its frame.
    QVERIFY2(walked >= 3, qPrintable(QString::number(walked)));
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
}

void TestAccessibleNames::namesInTheProgramsWords_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const auto row = [](const char *window, const char *control, const char *name) {
        QTest::newRow(control[0] ? (QByteArray(window) + ' ' + control).constData() : window)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << QString::fromLatin1(name);
    };
    row("Form1", "List1", "items");
    row("Form1", "FontBar", "font");
    row("Form1", "Check1", "mono");
    row("Form1", "Check2", "invert");
    row("mathForm1", "Text1", "Expression");
    row("mathForm1", "Text2", "standardised  form");
    row("Form5", "List1", "Help Topics");
    row("Form9", "List1", "Saved Settings");
    row("Form7", "Dir1", "folders");
    row("Form7", "File1", "files");
}

void TestAccessibleNames::namesInTheProgramsWords()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget *w = open(window);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *c = w->findChild<QWidget *>(control);
    QVERIFY(c);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(c);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), name);
}

void TestAccessibleNames::aPromptNamesItsBox()
{
    // The variable window's value box is named by the prompt it shows, which
    // changes with each variable.
    auto *math = qobject_cast<MathEvaluatorWindow *>(open(QStringLiteral("mathForm1")));
    QVERIFY(math);
    auto *form2 = math->findChild<VariableWindow *>();
    QVERIFY(form2);
    auto *label = form2->findChild<QLabel *>(QStringLiteral("Label1"));
    QMetaObject::invokeMethod(&m_t->app.math(), "variablePromptChanged", Q_ARG(QString, QStringLiteral("value of <x>")));
    QCOMPARE(label->text(), QStringLiteral("value of <x>"));
    QAccessibleInterface *node =
        QAccessible::queryAccessibleInterface(form2->findChild<QWidget *>(QStringLiteral("Text1")));
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("value of <x>"));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
