#include "getpathdialog.h"

#include "accessiblenames.h"
#include "commandrunner.h"
#include "controls.h"
#include "getpath.h"
#include "windowlayout.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {

QRect twips(int left, int top, int width, int height)
{
    return WindowLayout::toPixels(QRect(left, top, width, height));
}

QPushButton *makeSaveButton(const QString &name, const QString &caption, const QRect &place, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(Controls::font(QStringLiteral("MS Sans Serif"), 9.75, true));
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

GetPathDialog::GetPathDialog(GetPath &getPath, const PopupCommands &commands, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_getPath(getPath), m_runner(commands.runner), m_rows(commands.table)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Get Path"));
    setModal(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(208, 208, 208));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(twips(0, 0, 7740, 7650).size());
    buildControls();
    registerCommands();
    connect(&m_getPath, &GetPath::changed, this, &GetPathDialog::refresh);
    connect(&m_getPath, &GetPath::closeRequested, this, &GetPathDialog::close);
    refresh();
}

void GetPathDialog::buildControls()
{
    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_drive1->setGeometry(twips(150, 240, 3495, 315));
    connect(m_drive1, &QComboBox::activated, this, [this](int index) { run(Command::GetPathDrive, index); });

    m_dir1 = new QListWidget(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setGeometry(twips(150, 840, 3495, 6615));
    m_dir1->installEventFilter(this);
    AccessibleNames::setName(m_dir1, QStringLiteral("folders"));
    connect(m_dir1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { run(Command::GetPathFolder, m_dir1->row(item)); });

    m_file1 = new QListWidget(this);
    m_file1->setObjectName(QStringLiteral("File1"));
    m_file1->setGeometry(twips(3960, 840, 3615, 4905));
    AccessibleNames::setName(m_file1, QStringLiteral("files"));
    connect(m_file1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { run(Command::GetPathFile, m_file1->row(item)); });
    connect(m_file1, &QListWidget::currentRowChanged, this, [this](int row) {
        // The keys move the choice too; a refresh that empties the list does not.
        if (row >= 0 && m_file1->hasFocus())
            run(Command::GetPathFile, row);
    });

    m_command1 = makeSaveButton(QStringLiteral("Command1"), QStringLiteral("Save dir path"),
                                twips(3960, 6200, 1935, 550), this);
    m_command2 = makeSaveButton(QStringLiteral("Command2"), QStringLiteral("Save file path"),
                                twips(3960, 6900, 1935, 550), this);
    m_command3 = makeSaveButton(QStringLiteral("Command3"), QStringLiteral("Close"), twips(6360, 6900, 1215, 550),
                                this);
    connect(m_command1, &QPushButton::clicked, this, [this] { run(Command::GetPathSaveDir); });
    connect(m_command2, &QPushButton::clicked, this, [this] { run(Command::GetPathSaveFile); });
    connect(m_command3, &QPushButton::clicked, this, &GetPathDialog::close);
}

void GetPathDialog::registerCommands()
{
    // The logic names its own procedures for errors (the drive box, the
    // folder list).
    const auto claim = [this](Command command, std::function<void(const CommandCall &)> handler) {
        m_rows.claim(command, {.handler = std::move(handler)});
    };
    claim(Command::GetPathActivate, [this](const CommandCall &) { m_getPath.activate(); });
    claim(Command::GetPathDrive, [this](const CommandCall &call) { m_getPath.chooseDrive(call.number); });
    claim(Command::GetPathFolder, [this](const CommandCall &call) { m_getPath.clickFolder(call.number); });
    claim(Command::GetPathFile, [this](const CommandCall &call) { m_getPath.clickFile(call.number); });
    claim(Command::GetPathSaveDir, [this](const CommandCall &) { m_getPath.saveDirPath(); });
    claim(Command::GetPathSaveFile, [this](const CommandCall &) { m_getPath.saveFilePath(); });
}

void GetPathDialog::run(Command command, int number)
{
    m_runner.run({command, number});
}

void GetPathDialog::refresh()
{
    {
        const QSignalBlocker blocker(m_drive1);
        QStringList shown;
        for (int i = 0; i < m_drive1->count(); ++i)
            shown.append(m_drive1->itemText(i));
        if (shown != m_getPath.drives()) {
            m_drive1->clear();
            m_drive1->addItems(m_getPath.drives());
        }
        m_drive1->setCurrentIndex(m_getPath.driveIndex());
    }

    {
        const QSignalBlocker blocker(m_dir1);
        m_dir1->clear();
        const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
        int current = -1;
        for (const FolderEntry &entry : m_getPath.tree()) {
            auto *item = new QListWidgetItem(QString(entry.depth * 2, QLatin1Char(' ')) + entry.name, m_dir1);
            item->setIcon(entry.kind == FolderEntry::Subfolder ? closed : open);
            item->setToolTip(entry.path);
            if (entry.kind == FolderEntry::Current)
                current = m_dir1->count() - 1;
        }
        if (current >= 0) {
            m_dir1->setCurrentRow(current);
            m_dir1->scrollToItem(m_dir1->item(current));
        }
    }

    {
        const QSignalBlocker blocker(m_file1);
        m_file1->clear();
        m_file1->addItems(m_getPath.files());
        const int chosen = int(m_getPath.files().indexOf(m_getPath.selectedFile()));
        if (!m_getPath.selectedFile().isEmpty() && chosen >= 0)
            m_file1->setCurrentRow(chosen);
    }
    m_file1->setVisible(m_getPath.filesShown());
    m_command1->setEnabled(m_getPath.saveDirEnabled());
    m_command2->setEnabled(m_getPath.saveFileEnabled());
}

void GetPathDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GetPathDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            run(Command::GetPathActivate);
        else if (isVisible())
            close();
    }
    QDialog::changeEvent(event);
}

bool GetPathDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter opens the highlighted folder, as a click does.
    if (watched == m_dir1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run(Command::GetPathFolder, m_dir1->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
