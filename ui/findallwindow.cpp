#include "findallwindow.h"

#include "accessiblenames.h"
#include "commandrunner.h"
#include "controls.h"
#include "findallmodel.h"
#include "findallrowdelegate.h"
#include "findallsession.h"
#include "spokennote.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

FindAllWindow::FindAllWindow(FindAllSession &session, const PopupCommands &commands, QWidget *owner)
    : QWidget(owner, Qt::Window), m_session(session), m_runner(commands.runner), m_owner(*owner),
      m_rows(commands.table)
{
    setObjectName(QStringLiteral("FindAllWindow"));
    setWindowTitle(QStringLiteral("find in all lists"));
    resize(640, 420);

    auto *prompt = new QLabel(QStringLiteral("Find in all lists:"), this);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("findAllText"));
    m_box->setText(session.typed());
    AccessibleNames::nameByLabel(prompt, m_box);
    m_box->installEventFilter(this);

    m_model = new FindAllModel(session, this);
    m_results = new QListView(this);
    m_results->setObjectName(QStringLiteral("findAllResults"));
    m_results->setModel(m_model);
    m_results->setItemDelegate(new FindAllRowDelegate(m_results));
    m_results->setUniformItemSizes(true);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    // The caret stays in the box; the list shows where the keys moved to.
    m_results->setFocusPolicy(Qt::NoFocus);
    AccessibleNames::setName(m_results, QStringLiteral("items found"));

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("findAllCount"));
    m_count->setText(session.countLine());
    m_spoken = new SpokenNote(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_box);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_count);

    connect(m_box, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_runner.run({Command::FindAllTyped, 0, text}); });
    connect(m_results, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { m_runner.run({Command::FindAllPick, index.row()}); });
    connect(&session, &FindAllSession::rowsChanged, this, &FindAllWindow::rowsChanged);
    connect(&session, &FindAllSession::countLineChanged, this, &FindAllWindow::countChanged);
    registerCommands();
}

void FindAllWindow::registerCommands()
{
    m_rows.claim(Command::FindAllTyped, {.errorContext = QStringLiteral("findAllTyped"),
                                         .handler = [this](const CommandCall &call) { m_session.type(call.text); }});
    m_rows.claim(Command::FindAllPick, {.errorContext = QStringLiteral("findAllPick"),
                                        .handler = [this](const CommandCall &call) { m_session.pick(call.number); }});
    m_rows.claim(Command::FindAllPickAndSwitch,
                 {.errorContext = QStringLiteral("findAllSwitch"), .handler = [this](const CommandCall &call) {
                      m_session.pickAndSwitch(call.number);
                      closeWindow();
                  }});
    m_rows.claim(Command::FindAllClose, {.errorContext = QStringLiteral("findAllClose"),
                                         .handler = [this](const CommandCall &) { closeWindow(); }});
}

void FindAllWindow::open()
{
    if (!m_placed) {
        Controls::centreOn(this, &m_owner);
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
    m_box->setFocus();
    m_box->selectAll();
    m_session.refresh();
}

void FindAllWindow::closeWindow()
{
    hide();
    m_session.release();
    m_owner.activateWindow();
    if (QWidget *list = m_owner.focusProxy())
        list->setFocus();
}

int FindAllWindow::currentRow() const
{
    const QModelIndex index = m_results->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void FindAllWindow::rowsChanged()
{
    if (m_model->rowCount() > 0)
        m_results->setCurrentIndex(m_model->index(0));
}

void FindAllWindow::countChanged(const QString &line)
{
    m_count->setText(line);
    // The count is said when it changes, while the caret stays in the box.
    if (!line.isEmpty())
        m_spoken->say(line);
}

bool FindAllWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (modifiers == Qt::NoModifier) {
            QKeyEvent moved(QEvent::KeyPress, key->key(), Qt::NoModifier);
            QCoreApplication::sendEvent(m_results, &moved);
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier)
            m_runner.run({Command::FindAllPick, currentRow()});
        else if (modifiers == Qt::ControlModifier)
            m_runner.run({Command::FindAllPickAndSwitch, currentRow()});
        return true;
    case Qt::Key_Escape:
        m_runner.run({Command::FindAllClose});
        return true;
    default:
        return false;
    }
}

void FindAllWindow::closeEvent(QCloseEvent *event)
{
    // The window stays, hidden, with its text and place.
    event->ignore();
    m_runner.run({Command::FindAllClose});
}
