/*
 * Builds the window from the rows of ControlTable, turns toolkit events into command calls and
 * shows what the logic reports back. A click, key or drop goes through runCommand to the runner,
 * and results return by the signals joined in observeLogic. Key strokes on the list pass a repeat
 * filter first, so a release may be acted on later, from a timer. Places are reckoned in twips for
 * the outer window and applied in pixels without its frame. The constructor's order matters:
 * command rows, then controls, then what connects, names and lays them out.
 */
#include "mainwindow.h"

#include "accessiblenames.h"
#include "announcer.h"
#include "commandmenu.h"
#include "commandrunner.h"
#include "controls.h"
#include "controltable.h"
#include "feedback.h"
#include "fontbar.h"
#include "framebox.h"
#include "intake.h"
#include "keymap.h"
#include "listbox.h"
#include "listmodel.h"
#include "listselection.h"
#include "liststore.h"
#include "selectorbox.h"
#include "sessionwatch.h"
#include "spokennote.h"
#include "startup.h"
#include "tictoc.h"
#include "windowlayout.h"
#include "windowplace.h"
#include "windowstate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

using namespace WindowLayout;
using ControlTable::ControlRow;
using ControlTable::Kind;
using ControlTable::Look;

namespace {

QFont smallFont()
{
    return Controls::font(Controls::sansFamily, 6.75);
}

// The available areas of the screens in twips, the primary screen first.
QList<QRect> screenAreasTwips()
{
    // Without a primary screen the list just holds whatever screens() returns, which may be
    // nothing.
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(toTwips(primary->availableGeometry()));
    for (const QScreen *screen : QGuiApplication::screens()) {
        // screens() contains the primary screen too; it is already in the list and must not come
        // twice.
        if (screen != primary)
            areas.append(toTwips(screen->availableGeometry()));
    }
    return areas;
}

void setTextColour(QWidget *w, const QColor &colour)
{
    // setColor without a colour group sets the role for the active, inactive and disabled states
    // alike.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace

MainWindow::MainWindow(const MainWindowLogic &logic, QWidget *parent) : QWidget(parent), m_logic(logic), m_rows(logic.commands)
{
    setObjectName(QStringLiteral("Form1"));
    setAcceptDrops(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Controls::grey);
    setPalette(p);
    setAutoFillBackground(true);
    // This has to come before buildControls: makeLabel hands the window's font() to several
    // labels.
    setFont(Controls::font(Controls::sansFamily, 8.25));

    // The rows must be in the table before toggleShrink below, which runs ApplyLayout through the
    // runner. Their handlers are not called while being added, so the controls they use may still
    // be missing here.
    registerWindowCommands();
    buildControls();
    nameControls();
    orderTabStops();
    observeLogic();
    resize(toPixels(designSize.width()), toPixels(designSize.height()));
    applyPlaces();
    toggleShrink();

    m_ticToc = new QTimer(this);
    m_ticToc->setObjectName(QStringLiteral("TicToc"));
    m_ticToc->setInterval(TicToc::intervalMs);
    connect(m_ticToc, &QTimer::timeout, this, [this] { m_logic.tictoc.TicToc_Timer(); });
    m_ticToc->start();

    // Started and stopped by waitForRepeat. When it fires, no press has claimed the held release,
    // so waitEnded hands it over and it is acted on as an ordinary key-up; an empty result means
    // nothing was held any more.
    m_repeatWait = new QTimer(this);
    m_repeatWait->setObjectName(QStringLiteral("RepeatWait"));
    m_repeatWait->setSingleShot(true);
    m_repeatWait->setInterval(KeyRepeatFilter::waitMs);
    connect(m_repeatWait, &QTimer::timeout, this, [this] {
        if (const std::optional<KeyStroke> release = m_keyRepeats.waitEnded())
            keyCameUp(*release);
    });

    m_sessionWatch = new SessionWatch(qApp, this);
}

// The window's rows go with m_rows, before its controls do.
MainWindow::~MainWindow() = default;

QGroupBox *MainWindow::makeFrame(const QString &caption, QWidget *parent)
{
    auto *frame = new FrameBox(caption, parent);
    frame->setFont(smallFont());
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, Controls::darkGrey);
    frame->setPalette(p);
    return frame;
}

// Every control of the control table, in its order (frames before what they
// hold), on its frame or on the window.
void MainWindow::buildControls()
{
    for (const ControlRow &row : ControlTable::rows()) {
        const QString name = QString::fromLatin1(row.name);
        // An empty frame name puts the control on the window itself. A frame is looked up among
        // the controls built so far, so a row naming a frame further down the table would get a
        // null parent and stop at the assertion in debug builds.
        QWidget *parent = *row.frame ? m_controls.value(QString::fromLatin1(row.frame)) : this;
        Q_ASSERT(parent);
        QWidget *w = makeControl(row, parent);
        w->setObjectName(name);
        m_controls.insert(name, w);
    }
}

// The controls whose captions are separate labels, and the list, which has
// none, are announced in the words of the labels and of the help.
void MainWindow::nameControls()
{
    AccessibleNames::setName(m_list, QStringLiteral("items"));
    const auto label = [this](const char *name) { return qobject_cast<QLabel *>(control(QLatin1String(name))); };
    AccessibleNames::nameByLabel(label("Label1"), m_fontBar);
    AccessibleNames::nameByLabel(label("Label2"), m_monoBox);
    AccessibleNames::nameByLabel(label("Label5"), m_invertBox);
    AccessibleNames::trimPadding(this);
}

// Tab walks the controls as they stand, from the list down the column and
// back to the list: the control table lists them in that order.
void MainWindow::orderTabStops()
{
    // The chain starts at the list, and each control that takes Tab is hooked behind the one
    // before it. Labels, frames and others without Tab focus are left out, since linking through
    // them would only lengthen the chain.
    QWidget *previous = m_list;
    for (const ControlRow &row : ControlTable::rows()) {
        QWidget *w = m_controls.value(QString::fromLatin1(row.name));
        if (w == m_list || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        setTabOrder(previous, w);
        previous = w;
        // The window sees Esc first wherever the focus is.
        w->installEventFilter(this);
    }
}

QWidget *MainWindow::makeControl(const ControlRow &row, QWidget *parent)
{
    // Copied out of the row so that the lambdas below hold the value itself and do not depend on
    // the row's lifetime.
    const Command command = row.command;
    switch (row.kind) {
    case Kind::List:
        // The list is given no parent from the table: makeList always puts it on the window.
        return makeList();
    case Kind::Frame:
        return makeFrame(QString::fromLatin1(row.caption), parent);
    case Kind::Button: {
        QPushButton *button = Controls::makeButton(row, parent);
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand({command}); });
        // Remembered because applyLayout gives the buttons another font size when the shrink mode
        // changes.
        m_buttons.append(button);
        return button;
    }
    case Kind::Label:
        return makeLabel(row, parent);
    case Kind::FontBar:
        m_fontBar = new FontBar(parent);
        // Set before the signal is connected, so showing the stored size at start-up runs no
        // FontSize command.
        m_fontBar->setPoints(m_logic.window.fontSize());
        m_fontBar->setFocusPolicy(Qt::TabFocus);
        connect(m_fontBar, &FontBar::pointsChanged, this,
                [this, command](int points) { runCommand({command, points}); });
        return m_fontBar;
    // A check box with a command other than InvertOrder is stored as the mono box, so a third
    // check box row would need a pointer of its own.
    case Kind::CheckBox: {
        // The mono box and the invert box; the command gets the tick.
        auto *check = new QCheckBox(parent);
        check->setToolTip(QString::fromLatin1(row.toolTip));
        check->setFocusPolicy(Qt::TabFocus);
        // clicked comes from the user's press and not from setChecked, so when observeLogic shows
        // a new order in the invert box, the command is not sent back to the logic.
        connect(check, &QCheckBox::clicked, this,
                [this, command](bool ticked) { runCommand({command, ticked ? 1 : 0}); });
        (command == Command::InvertOrder ? m_invertBox : m_monoBox) = check;
        return check;
    }
    case Kind::Selector:
        return makeSelector(command, parent);
    }
    // A new Kind needs a case above; reaching this point is undefined behaviour, not a null
    // result.
    Q_UNREACHABLE();
}

QWidget *MainWindow::makeList()
{
    m_model = new ListModel(m_logic.list, this);
    m_list = new ListBox(this);
    m_list->setModel(m_model);
    applyListFont();
    // A click is reported even on the row already selected, so clicking it again runs the command
    // again. Rows selected by selectRow do not come this way.
    connect(m_list, &QAbstractItemView::clicked, this,
            [this] { runCommand({Command::MoveSelection, m_list->currentRow()}); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { runCommand({Command::EditItem}); });
    connect(m_list, &ListBox::keyDown, this, &MainWindow::listKeyPressed);
    connect(m_list, &ListBox::keyUp, this, &MainWindow::listKeyReleased);
    connect(m_list, &ListBox::menuWanted, this, [this] { runCommand({Command::CommandMenu}); });
    connect(m_list, &ListBox::dropped, this, [this](const QMimeData *data) {
        runCommand({Command::DropOnList, 0, Intake::droppedText(data)});
    });
    // The desk gives the focus back to the list through the window.
    setFocusProxy(m_list);
    return m_list;
}

QWidget *MainWindow::makeSelector(Command command, QWidget *parent)
{
    // The activated signal used below is raised by the user's choice, also when the same entry is
    // chosen again, but not by setCurrentIndex. Putting the position back therefore starts no new
    // command.
    m_selector = new SelectorBox(parent);
    Controls::styleListSelector(m_selector);
    // After each event the selector shows the logic's position again: the
    // logic may have put the current list back.
    connect(m_selector, &QComboBox::activated, this, [this, command](int position) {
        runCommand({command, position});
        showSelectorPosition();
    });
    // The position is not shown again on the arrow press itself; that happens on activation or
    // when the key comes up.
    connect(m_selector, &SelectorBox::arrowKeyDown, this, [this] { runCommand({Command::SelectorArrowKey}); });
    connect(m_selector, &SelectorBox::keyUp, this, [this] {
        runCommand({Command::SelectorKeyUp});
        showSelectorPosition();
    });
    return m_selector;
}

QWidget *MainWindow::makeLabel(const ControlRow &row, QWidget *parent)
{
    const QString name = QString::fromLatin1(row.name);
    const QString caption = QString::fromLatin1(row.caption);
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    // Labels whose text or colour the window changes later are kept in members; the others are
    // reached by name through control().
    switch (row.look) {
    case Look::ItemNumber:
        m_itemNumberLabel = Controls::makeLabel(name, caption, centre, font(), parent);
        return m_itemNumberLabel;
    case Look::ClipLength:
        m_clipLengthLabel = Controls::makeLabel(name, caption, centre, font(), parent);
        return m_clipLengthLabel;
    case Look::Small:
        return Controls::makeLabel(name, caption, centre, smallFont(), parent);
    case Look::SmallRight:
        return Controls::makeLabel(name, caption, Qt::AlignRight | Qt::AlignTop, smallFont(), parent);
    case Look::Help: {
        QLabel *help = Controls::makeLabel(name, caption, centre, Controls::font(Controls::sansFamily, 12, true),
                                           parent);
        help->setWordWrap(true);
        // A disabled label is painted with the Disabled colours, which is why both colours below
        // are set for that group alone.
        help->setEnabled(false);
        QPalette lp = help->palette();
        lp.setColor(QPalette::Disabled, QPalette::WindowText, Controls::lightGrey);
        // Some styles draw disabled text with a light copy beneath it; the transparent colour
        // makes that copy invisible.
        lp.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
        help->setPalette(lp);
        return help;
    }
    case Look::Status:
        m_notebox = Controls::makeLabel(name, caption, centre, font(), parent);
        m_notebox->setWordWrap(true);
        setTextColour(m_notebox, Controls::teal);
        return m_notebox;
    }
    Q_UNREACHABLE();
}

void MainWindow::observeLogic()
{
    // The signals carry later changes only, so the present values are also copied by hand after
    // connecting. The labels, list, boxes and selector must all have been built by now.
    Feedback &feedback = m_logic.feedback;
    connect(&feedback, &Feedback::titleChanged, this, &QWidget::setWindowTitle);
    connect(&feedback, &Feedback::clipLengthLabelChanged, m_clipLengthLabel, &QLabel::setText);
    connect(&feedback, &Feedback::itemNumberLabelChanged, m_itemNumberLabel, &QLabel::setText);
    connect(&feedback, &Feedback::statusChanged, m_notebox, &QLabel::setText);
    m_spokenNote = new SpokenNote(this);
    connect(&m_logic.announcer, &Announcer::announced, m_spokenNote, &SpokenNote::say);
    setWindowTitle(feedback.title());
    m_clipLengthLabel->setText(feedback.clipLengthLabel());
    m_itemNumberLabel->setText(feedback.itemNumberLabel());
    m_notebox->setText(feedback.status());

    // What the program selects or sets is only shown: it raises no click.
    ListStore &list = m_logic.list;
    connect(&list, &ListStore::selectionChanged, m_list, &ListBox::selectRow);
    connect(&list, &ListStore::invertOrderChanged, m_invertBox, &QCheckBox::setChecked);
    ListSelection &lists = m_logic.lists;
    connect(&lists, &ListSelection::selectorFilled, this, [this](const QStringList &names) {
        // Refilling moves the current index by itself: clear() sets it to -1 and adding to an
        // empty box selects the first entry. The blocker hides these steps, and the logic's
        // position is set last, once the entries exist.
        const QSignalBlocker blocker(m_selector);
        m_selector->clear();
        m_selector->addItems(names);
        m_selector->setCurrentIndex(m_logic.lists.selectorPosition());
    });
    connect(&lists, &ListSelection::selectorPositionChanged, this, &MainWindow::showSelectorPosition);
    m_invertBox->setChecked(list.invertOrder());
    m_selector->addItems(lists.selectorNames());
    m_selector->setCurrentIndex(lists.selectorPosition());
    m_list->selectRow(list.selectedRow());

    WindowState &window = m_logic.window;
    connect(&window, &WindowState::mainWindowPlaced, this, &MainWindow::placeWindowTwips);
    connect(&window, &WindowState::shrinkModeChanged, this, &MainWindow::toggleShrink);
    connect(&window, &WindowState::fontSizeChanged, m_fontBar, &FontBar::setPoints);
}

void MainWindow::registerWindowCommands()
{
    // The commands whose work is the window's own: its layout and its fonts.
    // A failure while laying the window out ends the program.
    m_rows.add(Command::ApplyLayout,
               {.errorContext = QStringLiteral("Toggle Shrink"),
                .handler = [this](const CommandCall &) { applyLayout(); },
                .fatal = true});
    m_rows.add(Command::ResizeLayout, {.handler = [this](const CommandCall &) { resizeLayout(); }, .fatal = true});
    // The handler ignores the tick passed with the call, because applyListFont reads the box
    // itself.
    m_rows.add(Command::MonoFont,
               {.errorContext = QStringLiteral("Check1_Click"),
                .returnsFocusFirst = true,
                .handler = [this](const CommandCall &) { applyListFont(); }});
    m_rows.add(Command::CommandMenu, {.handler = [this](const CommandCall &) { showCommandMenu(); }});
    m_rows.add(Command::FontSize,
               {.errorContext = QStringLiteral("FontBar_Change"), .handler = [this](const CommandCall &call) {
                    // The size goes to the logic from the call, while applyListFont takes it from
                    // the font bar. The two agree because the call comes from the bar's own
                    // change.
                    m_logic.window.setFontSize(call.number);
                    applyListFont();
                }});
}

// Layout

void MainWindow::applyPlaces()
{
    for (const ControlRow &row : ControlTable::rows()) {
        if (!ControlTable::placedByTable(row))
            continue;
        // The controls were built from this same table, so the lookup finds one for each row. The
        // width is the one last stored by resizeLayout, or the design width before that.
        const QString name = QString::fromLatin1(row.name);
        m_controls.value(name)->setGeometry(toPixels(placeOf(name, m_layoutWidth, m_logic.window.shrinkMode())));
    }
}

void MainWindow::toggleShrink()
{
    // Going through the runner rather than calling applyLayout directly gives the layout its error
    // handling: a failure there ends the program.
    runCommand({Command::ApplyLayout});
}

// What waits was cleared by the command that changed the mode (ToggleShrink);
// at start-up nothing waits yet.
void MainWindow::applyLayout()
{
    const double points = buttonPointSize(m_logic.window.shrinkMode());
    for (QPushButton *button : std::as_const(m_buttons))
        button->setFont(Controls::font(Controls::sansFamily, points));
    applyPlaces();
}

QSize MainWindow::outerPixels() const
{
    // Includes the window manager's frame, unlike size().
    return frameGeometry().size();
}

void MainWindow::resizeLayout()
{
    // A minimized window has no useful size, so the layout of the last normal size stays.
    if (isMinimized())
        return;
    // Qt sizes leave the frame out, while the layout rules count it in. With 400 by 300 pixels
    // inside and a frame adding 10 by 40, the outer size is 410 by 340 pixels, or 6150 by 5100
    // twips at 15 to the pixel.
    const QSize margins = frameGeometry().size() - size();
    const QSize outer(toTwips(outerPixels().width()), toTwips(outerPixels().height()));
    const QSize held = clampedSize(outer, isMaximized());
    if (!isMaximized())
        setMinimumSize(QSize(toPixels(WindowLayout::minimumSize().width()),
                             toPixels(WindowLayout::minimumSize().height()))
                       - margins);
    // A size outside the allowed range is corrected first and nothing is placed yet; the resize
    // event of the correction brings the window here again with the new size.
    if (held != outer) {
        resize(QSize(toPixels(held.width()), toPixels(held.height())) - margins);
        return;
    }
    // Stored before applyPlaces, which reads it. It also lets a later change of shrink mode lay
    // the columns out at the present width.
    m_layoutWidth = outer.width();
    applyPlaces();
    const QRect note = noteboxPlace(outer);
    m_notebox->setGeometry(toPixels(note));
    m_notebox->setVisible(noteboxVisible(note.top(), m_logic.window.shrinkMode()));
    m_list->setGeometry(toPixels(listPlace(outer)));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // FormResize runs before the layout. The place is reported last because ResizeLayout may
    // itself have changed the window's size.
    runCommand({Command::FormResize});
    runCommand({Command::ResizeLayout});
    reportPlace();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    reportPlace();
}

QRect MainWindow::placeTwips() const
{
    // A pixel is 15 twips, so the place start-up asked for comes back rounded;
    // where the window has not moved or been resized, the asked-for twips stand.
    const QRect px = frameGeometry();
    // Each of the four values is judged alone, so a sideways move replaces x and leaves the others
    // as asked. An asked x of 1000 twips lies between pixels 66 and 67 and would come back as 990
    // or 1005; while the window still stands on that pixel, 1000 is returned.
    const QRect asked = m_placedTwips;
    const auto kept = [](int twips, int pixels) { return toPixels(twips) == pixels ? twips : toTwips(pixels); };
    // A null rectangle means no place was ever asked for, so there are no twips to keep.
    if (asked.isNull())
        return toTwips(px);
    return QRect(kept(asked.x(), px.x()), kept(asked.y(), px.y()), kept(asked.width(), px.width()),
                 kept(asked.height(), px.height()));
}

void MainWindow::placeWindowTwips(const QRect &twips)
{
    // Kept until the frame is known, so that reportPlace can apply the original request again
    // rather than the adjusted one.
    m_requestedPlace = twips;
    // This and m_placedTwips must be set before move and resize: the events these raise reach
    // reportPlace, which would place the window once more if the margins still differed, and
    // placeTwips, which would compare with the old place.
    m_placedMargins = frameGeometry().size() - size();
    // A place that runs off the screens' available areas comes in whole;
    // otherwise the asked twips stand.
    m_placedTwips = WindowPlace::placeOnScreen(twips, screenAreasTwips());
    const QRect px = toPixels(m_placedTwips);
    // For a window, move sets the corner of the frame but resize sets the inside, so the margins
    // come off the size only.
    move(px.topLeft());
    resize(px.size() - m_placedMargins);
    // isEmpty holds while either margin is zero or less. The request is dropped only when both are
    // above zero and the frame was therefore counted in.
    if (!m_placedMargins.isEmpty())
        m_requestedPlace = QRect();
}

void MainWindow::reportPlace()
{
    // The frame of the window manager is known only once the window is
    // mapped: a place asked for before then is applied again with it.
    const QSize margins = frameGeometry().size() - size();
    // Places again when a request is pending and the frame has just become known. Once placed, the
    // margins match the stored ones, which stops this from repeating.
    if (m_requestedPlace.isValid() && margins != m_placedMargins && !margins.isEmpty()) {
        // Copied because placeWindowTwips takes a reference and overwrites m_requestedPlace,
        // finally clearing it.
        const QRect requested = m_requestedPlace;
        placeWindowTwips(requested);
        return;
    }
    // While minimized, nothing is reported and the logic keeps the last place it was told.
    if (!isMinimized())
        m_logic.window.setMainWindowTwips(placeTwips());
}

// Commands

void MainWindow::showSelectorPosition()
{
    // Shows the position silently, so nothing listening to the selector takes it for a change.
    const QSignalBlocker blocker(m_selector);
    m_selector->setCurrentIndex(m_logic.lists.selectorPosition());
}

QString MainWindow::lastSpoken() const
{
    return m_spokenNote->said();
}

void MainWindow::showCommandMenu()
{
    // Built on first use and kept for later openings. The two calls of a chosen entry run in
    // order, and either may be Command::None, which runCommand skips.
    if (!m_commandMenu) {
        m_commandMenu = new CommandMenu([this](const QString &name) { return control(name); }, this);
        connect(m_commandMenu, &CommandMenu::keyWorkChosen, this,
                [this](const CommandCall &pressFirst, const CommandCall &call) {
                    runCommand(pressFirst);
                    runCommand(call);
                });
    }
    // Below the selected row, where the eye and the screen reader already are.
    const QModelIndex row = m_model->index(m_list->currentRow(), 0);
    // With no row selected, currentRow is -1 and the index is invalid, so the menu opens at the
    // list's top left corner. visualRect speaks in viewport coordinates, hence the mapping from
    // the viewport and not from the list.
    const QRect place = row.isValid() ? m_list->visualRect(row) : QRect();
    const QPoint at = place.isValid() ? place.bottomLeft() : QPoint(0, 0);
    m_commandMenu->open(m_list->viewport()->mapToGlobal(at));
}

void MainWindow::runCommand(const CommandCall &call)
{
    // Keys without a command arrive here as None and end before the signal, so listeners hear of
    // real commands only.
    if (call.command == Command::None)
        return;
    emit commandStarted(call);
    m_logic.runner.run(call);
}

// The list

namespace {

KeyStroke strokeOf(const QKeyEvent *event)
{
    // A copy of what is needed, since a release may be held by the filter after Qt has disposed of
    // the event.
    return KeyStroke{event->type() == QEvent::KeyPress, event->key(), event->modifiers(), event->timestamp(),
                     event->isAutoRepeat()};
}

} // namespace

void MainWindow::listKeyPressed(QKeyEvent *event)
{
    actOnKeys(m_keyRepeats.take(strokeOf(event), false), event);
}

void MainWindow::listKeyReleased(QKeyEvent *event)
{
    // Asks the key map whether this release would run anything, without running it; the filter
    // takes the answer along with the stroke.
    const bool acts = KeyMap::keyUp(event->key(), event->modifiers(), false).command != Command::None;
    actOnKeys(m_keyRepeats.take(strokeOf(event), acts), event);
}

void MainWindow::actOnKeys(const QList<KeyStroke> &strokes, QKeyEvent *event)
{
    // One event can bring out several strokes, such as a release held earlier followed by the
    // press that has just come. A release is acted on from its own stored data; a press uses the
    // live event, because the list needs a real one to move by.
    for (const KeyStroke &stroke : strokes) {
        if (stroke.down)
            keyWentDown(stroke.autoRepeat, event);
        else
            keyCameUp(stroke);
    }
    waitForRepeat();
}

void MainWindow::waitForRepeat()
{
    // start() on a running timer begins the full wait again, so the wait counts from the latest
    // key event that leaves a release held.
    if (m_keyRepeats.waiting())
        m_repeatWait->start();
    else
        m_repeatWait->stop();
}

void MainWindow::keyWentDown(bool autoRepeat, QKeyEvent *event)
{
    // The repeat flag comes from the filter's stroke and not from the event, so the filter's view
    // of the key counts.
    CommandCall call = KeyMap::keyDown(event->key(), event->modifiers(), autoRepeat);
    if (call.command == Command::MoveSelection || call.command == Command::MoveSelectionQuietly)
        call = moveByKey(call, event);
    runCommand(call);
}

// The list moves its own selection; the command then acts on the row it
// reached. Home, End, Page Up and Page Down copy the row they select even
// when it is the one already selected, as a click on it does; the arrow keys
// act only when they move.
CommandCall MainWindow::moveByKey(const CommandCall &call, QKeyEvent *event)
{
    // The row is read before and after the move to see whether the key did anything. On the last
    // row, 2, of three, End stays at 2 but still runs as MoveSelection with row 2, while an arrow
    // sent as MoveSelectionQuietly gives None. An empty list gives -1 and also None.
    const int before = m_list->currentRow();
    m_list->moveByKey(event);
    const int row = m_list->currentRow();
    if (row < 0 || (row == before && call.command != Command::MoveSelection))
        return {Command::None};
    return {call.command, row};
}

void MainWindow::keyCameUp(const KeyStroke &stroke)
{
    runCommand(KeyMap::keyUp(stroke.key, stroke.modifiers, stroke.autoRepeat));
}

// The font bar

int MainWindow::fontSize() const
{
    return m_fontBar->points();
}

void MainWindow::setFontSize(int points)
{
    // Touches the bar alone; the stored size and the list's font follow through the FontSize
    // command when the bar raises pointsChanged.
    m_fontBar->setPoints(points);
}

void MainWindow::applyListFont()
{
    // makeList calls this while the mono box and font bar may not exist yet; the list then starts
    // in the sans family at 9 points.
    const bool mono = m_monoBox && m_monoBox->isChecked();
    const int points = m_fontBar ? m_fontBar->points() : 9;
    m_list->setFont(Controls::font(mono ? Controls::monoFamily : Controls::sansFamily, points));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is ignored, but Esc with Shift, Ctrl or Alt passes on to the control.
        // Returning true keeps a plain Esc from also reaching it.
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            runCommand({Command::Escape});
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The window background

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // Runs for any button, and for the right one before the about box is shown.
    runCommand({Command::FormMouseDown});
    if (event->button() == Qt::RightButton)
        runCommand({Command::ShowAbout});
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    update();
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Startup is told directly, not through runCommand, so closing raises no commandStarted. It
    // gets the reason, the top edge in twips and the minimized state while the window still
    // exists.
    const CloseReason why = m_sessionWatch->sessionEnding() ? CloseReason::SessionEnding : CloseReason::User;
    m_logic.startup.windowClosing(why, placeTwips().top(), isMinimized());
    QWidget::closeEvent(event);
}

// Drops on the window background; drops on the list come from the list.

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the later move and drop events only if the enter event was accepted, so drags
    // without text are turned away here.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    // The zero fills the call's number, since a drop passes only its text.
    runCommand({Command::DropOnForm, 0, Intake::droppedText(event->mimeData())});
    event->acceptProposedAction();
}
