#include "form1.h"

#include "app.h"
#include "apperror.h"
#include "controls.h"
#include "desk.h"
#include "editorlauncher.h"
#include "feedback.h"
#include "fontbar.h"
#include "form9.h"
#include "framebox.h"
#include "guarded.h"
#include "keymap.h"
#include "listbox.h"
#include "listmodel.h"
#include "liststore.h"
#include "sessionwatch.h"
#include "settings.h"
#include "startup.h"
#include "tictoc.h"
#include "windowlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

using namespace WindowLayout;

namespace {

const QString listFontFamily = QStringLiteral("Arial");
const QString monoFontFamily = QStringLiteral("Lucida Console");

QFont smallFont()
{
    return Controls::font(QStringLiteral("Arial"), 6.75);
}

// The available areas of the screens in twips, the primary screen first.
QList<QRect> screenAreasTwips()
{
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(toTwips(primary->availableGeometry()));
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(toTwips(screen->availableGeometry()));
    }
    return areas;
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace

Form1::Form1(App &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_intake(app), m_edits(app, m_intake)
{
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Controls::grey);
    setPalette(p);
    setAutoFillBackground(true);
    setFont(Controls::font(QStringLiteral("Arial"), 8.25));

    buildControls();
    observeLogic();
    resize(toPixels(6630), toPixels(12240));
    applyPlaces();
    toggleShrink();

    m_ticToc = new QTimer(this);
    m_ticToc->setObjectName(QStringLiteral("TicToc"));
    m_ticToc->setInterval(TicToc::intervalMs);
    connect(m_ticToc, &QTimer::timeout, this, [this] { m_app.tictoc().TicToc_Timer(); });
    m_ticToc->start();

    m_sessionWatch = new SessionWatch(qApp, this);
}

Form1::~Form1() = default;

QGroupBox *Form1::makeFrame(const QString &name, const QString &caption)
{
    auto *frame = new FrameBox(caption, this);
    frame->setObjectName(name);
    frame->setFont(smallFont());
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, Controls::darkGrey);
    frame->setPalette(p);
    m_controls.insert(name, frame);
    return frame;
}

void Form1::buildControls()
{
    m_model = new ListModel(m_app.list(), this);
    m_list1 = new ListBox(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setModel(m_model);
    m_controls.insert(QStringLiteral("List1"), m_list1);
    applyListFont();

    QGroupBox *frames[] = {makeFrame(QStringLiteral("Frame1"), QString()),
                           makeFrame(QStringLiteral("Frame3"), QStringLiteral("text")),
                           makeFrame(QStringLiteral("Frame2"), QStringLiteral("list"))};
    for (const Controls::ButtonSpec &entry : Controls::buttons()) {
        const QString name = QString::fromLatin1(entry.name);
        const QString frameName = frameOf(name);
        QGroupBox *frame = frames[0];
        for (QGroupBox *f : frames) {
            if (f->objectName() == frameName)
                frame = f;
        }
        QPushButton *button = Controls::makeButton(entry, frame);
        const Command command = entry.command;
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand({command}); });
        m_buttons.append(button);
        m_controls.insert(name, button);
    }
    buildColumn();

    connect(m_list1, &QAbstractItemView::clicked, this, [this] { List1_Click(true); });
    connect(m_list1, &QAbstractItemView::doubleClicked, this, [this] { List1_DblClick(); });
    connect(m_list1, &ListBox::keyDown, this, &Form1::List1_KeyDown);
    connect(m_list1, &ListBox::keyUp, this, &Form1::List1_KeyUp);
    connect(m_list1, &ListBox::dropped, this,
            [this](const QMimeData *data) { m_intake.drop(data, DropSite::List1); });
}

void Form1::buildColumn()
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    m_label3 = Controls::makeLabel(QStringLiteral("Label3"), QString(), centre, font(), this);

    m_fontBar = new FontBar(this);
    m_fontBar->setObjectName(QStringLiteral("FontBar"));
    m_fontBar->setPoints(m_app.fontSize());
    m_fontBar->setFocusPolicy(Qt::NoFocus);
    connect(m_fontBar, &FontBar::pointsChanged, this, &Form1::FontBar_Change);

    Controls::makeLabel(QStringLiteral("Label1"), QStringLiteral("font"), centre, smallFont(), this);
    m_check1 = new QCheckBox(this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setToolTip(QStringLiteral("monospaced font"));
    m_check1->setFocusPolicy(Qt::NoFocus);
    connect(m_check1, &QCheckBox::clicked, this, &Form1::Check1_Click);
    Controls::makeLabel(QStringLiteral("Label2"), QStringLiteral("mono"), centre, smallFont(), this);

    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    Controls::styleListSelector(m_combo1);
    connect(m_combo1, &QComboBox::activated, this,
            [this](int position) { runCommand({Command::SelectList, position}); });

    m_check2 = new QCheckBox(this);
    m_check2->setObjectName(QStringLiteral("Check2"));
    m_check2->setToolTip(QStringLiteral("display the latest item at the top"));
    m_check2->setFocusPolicy(Qt::NoFocus);
    connect(m_check2, &QCheckBox::clicked, this, &Form1::Check2_Click);
    Controls::makeLabel(QStringLiteral("Label5"), QStringLiteral("invert"), Qt::AlignRight | Qt::AlignTop,
                        smallFont(), this);

    m_label4 = Controls::makeLabel(QStringLiteral("Label4"), QString(), centre, font(), this);

    QLabel *label6 = Controls::makeLabel(QStringLiteral("Label6"), QStringLiteral("F12  HELP"), centre,
                                         Controls::font(QStringLiteral("Arial"), 12, true), this);
    label6->setWordWrap(true);
    label6->setEnabled(false);
    QPalette lp = label6->palette();
    lp.setColor(QPalette::Disabled, QPalette::WindowText, Controls::lightGrey);
    lp.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    label6->setPalette(lp);

    m_notebox = Controls::makeLabel(QStringLiteral("notebox"), QString(), centre, font(), this);
    m_notebox->setWordWrap(true);
    setTextColour(m_notebox, Controls::teal);

    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->objectName().isEmpty() && !m_controls.contains(w->objectName()))
            m_controls.insert(w->objectName(), w);
    }
}

void Form1::observeLogic()
{
    Feedback &feedback = m_app.feedback();
    connect(&feedback, &Feedback::titleChanged, this, &QWidget::setWindowTitle);
    connect(&feedback, &Feedback::clipLengthLabelChanged, m_label4, &QLabel::setText);
    connect(&feedback, &Feedback::itemNumberLabelChanged, m_label3, &QLabel::setText);
    connect(&feedback, &Feedback::statusChanged, m_notebox, &QLabel::setText);
    setWindowTitle(feedback.title());
    m_label4->setText(feedback.clipLengthLabel());
    m_label3->setText(feedback.itemNumberLabel());
    m_notebox->setText(feedback.status());

    // What the program selects or sets is only shown: it raises no click.
    ListStore &list = m_app.list();
    connect(&list, &ListStore::selectionChanged, m_list1, &ListBox::selectRow);
    connect(&list, &ListStore::invertOrderChanged, m_check2, &QCheckBox::setChecked);
    connect(&list, &ListStore::selectorFilled, this, [this](const QStringList &names) {
        const QSignalBlocker blocker(m_combo1);
        m_combo1->clear();
        m_combo1->addItems(names);
        m_combo1->setCurrentIndex(m_app.list().selectorPosition());
    });
    connect(&list, &ListStore::selectorPositionChanged, this, [this](int position) {
        const QSignalBlocker blocker(m_combo1);
        m_combo1->setCurrentIndex(position);
    });
    m_check2->setChecked(list.invertOrder());
    m_combo1->addItems(list.selectorNames());
    m_combo1->setCurrentIndex(list.selectorPosition());
    m_list1->selectRow(list.selectedRow());

    connect(&m_app, &App::mainWindowPlaced, this, &Form1::placeWindowTwips);
    connect(&m_app, &App::shrinkModeChanged, this, &Form1::toggleShrink);
    connect(&m_app, &App::fontSizeChanged, m_fontBar, &FontBar::setPoints);
}

// Layout

void Form1::applyPlaces()
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const QString &name = it.key();
        if (name == QLatin1String("List1") || name == QLatin1String("notebox"))
            continue;
        const QRect place = placeOf(name, m_layoutWidth, m_app.shrinkMode());
        if (!place.isNull())
            it.value()->setGeometry(toPixels(place));
    }
}

void Form1::toggleShrink()
{
    m_app.setErrorContext(QStringLiteral("Toggle Shrink"));
    guarded(m_app, true, [&] {
        const double points = buttonPointSize(m_app.shrinkMode());
        for (QPushButton *button : std::as_const(m_buttons))
            button->setFont(Controls::font(QStringLiteral("Arial"), points));
        applyPlaces();
    });
}

QSize Form1::outerPixels() const
{
    return frameGeometry().size();
}

void Form1::Form_Resize()
{
    m_app.setErrorContext(QStringLiteral("Form_Resize"));
    guarded(m_app, true, [&] {
        if (isMinimized())
            return;
        const QSize margins = frameGeometry().size() - size();
        const QSize outer(toTwips(outerPixels().width()), toTwips(outerPixels().height()));
        const QSize held = clampedSize(outer, isMaximized());
        if (!isMaximized())
            setMinimumSize(QSize(toPixels(WindowLayout::minimumSize().width()),
                                 toPixels(WindowLayout::minimumSize().height()))
                           - margins);
        if (held != outer) {
            resize(QSize(toPixels(held.width()), toPixels(held.height())) - margins);
            return;
        }
        m_layoutWidth = outer.width();
        applyPlaces();
        const QRect note = noteboxPlace(outer);
        m_notebox->setGeometry(toPixels(note));
        m_notebox->setVisible(noteboxVisible(note.top(), m_app.shrinkMode()));
        m_list1->setGeometry(toPixels(listPlace(outer)));
    });
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
    reportPlace();
}

void Form1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    reportPlace();
}

QRect Form1::placeTwips() const
{
    // A pixel is 15 twips, so the place start-up asked for comes back rounded;
    // where the window has not moved or been resized, the asked-for twips stand.
    const QRect px = frameGeometry();
    const QRect asked = m_placedTwips;
    const auto kept = [](int twips, int pixels) { return toPixels(twips) == pixels ? twips : toTwips(pixels); };
    if (asked.isNull())
        return toTwips(px);
    return QRect(kept(asked.x(), px.x()), kept(asked.y(), px.y()), kept(asked.width(), px.width()),
                 kept(asked.height(), px.height()));
}

void Form1::placeWindowTwips(const QRect &twips)
{
    m_requestedPlace = twips;
    m_placedMargins = frameGeometry().size() - size();
    // A place whose title bar no screen shows, or a window taller than its
    // screen, comes onto the screen; otherwise the asked twips stand. Until
    // the window manager's frame is known, its title bar counts 20 pixels.
    const int titleBar = std::max(toTwips(geometry().top() - frameGeometry().top()), toTwips(20));
    m_placedTwips = reachablePlace(twips, screenAreasTwips(), titleBar);
    const QRect px = toPixels(m_placedTwips);
    move(px.topLeft());
    resize(px.size() - m_placedMargins);
    if (!m_placedMargins.isEmpty())
        m_requestedPlace = QRect();
}

void Form1::reportPlace()
{
    // The frame of the window manager is known only once the window is
    // mapped: a place asked for before then is applied again with it.
    const QSize margins = frameGeometry().size() - size();
    if (m_requestedPlace.isValid() && margins != m_placedMargins && !margins.isEmpty()) {
        const QRect requested = m_requestedPlace;
        placeWindowTwips(requested);
        return;
    }
    if (!isMinimized())
        m_app.setMainWindowTwips(placeTwips());
}

// Focus and commands

void Form1::Return_Focus_To_List()
{
    while (m_app.desk().timedMessageVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (m_list1->isVisible() && !m_app.desk().itemInputBoxVisible())
        m_list1->setFocus();
}

void Form1::runCommand(const CommandCall &call)
{
    if (call.command == Command::None)
        return;
    emit commandStarted(call);
    switch (call.command) {
    case Command::CopySelected:
        copySelected();
        break;
    case Command::Top:
        Command1_Click();
        break;
    case Command::Bottom:
        Command2_Click();
        break;
    case Command::EditList:
        Command4_Click();
        break;
    case Command::EditItem:
        List1_DblClick();
        break;
    case Command::ReloadList:
        reloadList();
        break;
    case Command::ToggleShrink:
        Return_Focus_To_List();
        m_app.setShrinkMode(!m_app.shrinkMode());
        break;
    case Command::Paste:
        Return_Focus_To_List();
        m_intake.Paste();
        break;
    case Command::TypedItem:
        m_intake.typedItem();
        Return_Focus_To_List();
        break;
    case Command::Erase:
        Return_Focus_To_List();
        m_edits.eraseSelected();
        break;
    case Command::UnErase:
        Return_Focus_To_List();
        m_edits.unErase();
        break;
    case Command::SaveSettings:
        saveSettings();
        break;
    case Command::ShowSavedSettings:
        showSavedSettings();
        break;
    default:
        // The operations of the other commands are added here as they are built.
        break;
    }
}

// The list

void Form1::List1_Click(bool copies)
{
    m_app.setErrorContext(QStringLiteral("List1_Click"));
    guarded(m_app, false, [&] {
        ListStore &list = m_app.list();
        list.recordSelection(m_list1->currentRow());
        if (copies)
            list.listProcess(list.currentItem(), CopyToClipboard);
    });
}

void Form1::copySelected()
{
    ListStore &list = m_app.list();
    list.listProcess(list.currentItem(), CopyToClipboard);
}

void Form1::List1_DblClick()
{
    m_app.setErrorContext(QStringLiteral("List1_DblClick"));
    guarded(m_app, false, [&] {
        ListStore &list = m_app.list();
        list.listProcess(list.currentItem(), CompareClipboard);
        if (!list.itemPresent())
            return;
        const QString before = list.selectedText();
        const QString text = m_app.desk().getEditedText(QStringLiteral("  Edit item"),
                                                        QStringLiteral("Edit text as required"), before);
        if (text.isEmpty() || text == before) {
            m_app.feedback().setStatus(QStringLiteral("no change"));
            return;
        }
        const bool written = m_edits.Update(list.currentItem(), text, false);
        if (written)
            list.listProcess(list.currentItem(), Load);
        m_app.setAppReady(true);
        if (written)
            m_app.feedback().setStatus(QStringLiteral("list updated"));
    });
}

void Form1::List1_KeyDown(QKeyEvent *event)
{
    const CommandCall call = KeyMap::keyDown(event->key(), event->modifiers(), event->isAutoRepeat());
    if (call.command != Command::MoveSelection && call.command != Command::MoveSelectionQuietly) {
        runCommand(call);
        return;
    }
    emit commandStarted(call);
    const int before = m_list1->currentRow();
    m_list1->moveByKey(event);
    if (m_list1->currentRow() != before)
        List1_Click(call.command == Command::MoveSelection);
}

void Form1::List1_KeyUp(QKeyEvent *event)
{
    runCommand(KeyMap::keyUp(event->key(), event->modifiers(), event->isAutoRepeat()));
}

void Form1::reloadList()
{
    Return_Focus_To_List();
    ListStore &list = m_app.list();
    list.openListFiles();
    list.listProcess(list.currentItem(), Load);
}

// Buttons and boxes

void Form1::Command1_Click()
{
    m_app.setErrorContext(QStringLiteral("Command1_Click"));
    Return_Focus_To_List();
    ListStore &list = m_app.list();
    list.setCurrentItem(list.invertOrder() ? -1 : 0);
    list.listProcess(list.currentItem(), Load);
}

void Form1::Command2_Click()
{
    m_app.setErrorContext(QStringLiteral("Command2_Click"));
    Return_Focus_To_List();
    ListStore &list = m_app.list();
    list.setCurrentItem(list.invertOrder() ? 0 : -1);
    list.listProcess(list.currentItem(), Load);
}

void Form1::Command4_Click()
{
    m_app.setErrorContext(QStringLiteral("Command4_Click"));
    Return_Focus_To_List();
    // A text editor opens the file while the program goes on; the timer
    // reloads the list when the file is saved. When nothing could open it,
    // the user is told.
    if (!m_editorLauncher)
        m_editorLauncher = new EditorLauncher(QProcessEnvironment::systemEnvironment(), this);
    m_editorLauncher->open(m_app.list().listPath(), [this](int code) {
        m_app.setErrorContext(QStringLiteral("Command4_Click"));
        guarded(m_app, false, [&] {
            m_app.feedback().timed_msg(QStringLiteral("Unable to open \n(code %1)").arg(code));
        });
    });
}

void Form1::Check1_Click()
{
    m_app.setErrorContext(QStringLiteral("Check1_Click"));
    Return_Focus_To_List();
    applyListFont();
}

void Form1::Check2_Click()
{
    m_app.setErrorContext(QStringLiteral("Check2_Click"));
    Return_Focus_To_List();
    ListStore &list = m_app.list();
    list.setInvertOrder(m_check2->isChecked());
    list.listProcess(list.currentItem(), Load);
}

void Form1::FontBar_Change(int value)
{
    m_app.setErrorContext(QStringLiteral("FontBar_Change"));
    m_app.setFontSize(value);
    applyListFont();
}

int Form1::fontSize() const
{
    return m_fontBar->points();
}

void Form1::setFontSize(int points)
{
    m_fontBar->setPoints(points);
}

void Form1::applyListFont()
{
    const bool mono = m_check1 && m_check1->isChecked();
    const int points = m_fontBar ? m_fontBar->points() : 9;
    m_list1->setFont(Controls::font(mono ? monoFontFamily : listFontFamily, points));
}

void Form1::saveSettings()
{
    m_app.setErrorContext(QStringLiteral("saveSettings"));
    guarded(m_app, false, [&] { m_app.settings().saveSettings(); });
}

void Form1::showSavedSettings()
{
    if (!m_form9)
        m_form9 = new Form9(m_app, this);
    m_form9->showCentred();
}

// The window background

void Form1::mousePressEvent(QMouseEvent *event)
{
    m_app.setErrorContext(QStringLiteral("Form_MouseDown"));
    if (event->button() == Qt::RightButton)
        runCommand({Command::ShowAbout});
    QWidget::mousePressEvent(event);
}

void Form1::mouseReleaseEvent(QMouseEvent *event)
{
    update();
    QWidget::mouseReleaseEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    const CloseReason why = m_sessionWatch->sessionEnding() ? CloseReason::SessionEnding : CloseReason::User;
    m_app.startup().Form_QueryUnload(why, placeTwips().top(), isMinimized());
    QWidget::closeEvent(event);
}

// Drops on the window background; drops on the list come from the list.

void Form1::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void Form1::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent *event)
{
    m_intake.drop(event->mimeData(), DropSite::Form);
    event->acceptProposedAction();
}
