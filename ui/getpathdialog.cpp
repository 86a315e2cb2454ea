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

// The folder column's width, and the height of the window's buttons.
constexpr int folderColumnWidth = 3495;
constexpr int buttonHeight = 550;

QRect twips(int left, int top, int width, int height)
{
    return WindowLayout::toPixels(QRect(left, top, width, height));
}

QPushButton *makeSaveButton(const QString &name, const QString &caption, const QRect &place, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(Controls::font(Controls::dialogFamily, 9.75, true));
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
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_drives->setGeometry(twips(150, 240, folderColumnWidth, 315));
    connect(m_drives, &QComboBox::activated, this, [this](int index) { run(Command::GetPathDrive, index); });

    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_folders->setGeometry(twips(150, 840, folderColumnWidth, 6615));
    m_folders->installEventFilter(this);
    AccessibleNames::setName(m_folders, QStringLiteral("folders"));
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { run(Command::GetPathFolder, m_folders->row(item)); });

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setGeometry(twips(3960, 840, 3615, 4905));
    AccessibleNames::setName(m_files, QStringLiteral("files"));
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { run(Command::GetPathFile, m_files->row(item)); });
    connect(m_files, &QListWidget::currentRowChanged, this, [this](int row) {
        // The keys move the choice too; a refresh that empties the list does not.
        if (row >= 0 && m_files->hasFocus())
            run(Command::GetPathFile, row);
    });

    m_saveDirButton = makeSaveButton(QStringLiteral("Command1"), QStringLiteral("Save dir path"),
                                twips(3960, 6200, 1935, buttonHeight), this);
    m_saveFileButton = makeSaveButton(QStringLiteral("Command2"), QStringLiteral("Save file path"),
                                twips(3960, 6900, 1935, buttonHeight), this);
    m_closeButton = makeSaveButton(QStringLiteral("Command3"), QStringLiteral("Close"),
                                twips(6360, 6900, 1215, buttonHeight), this);
    connect(m_saveDirButton, &QPushButton::clicked, this, [this] { run(Command::GetPathSaveDir); });
    connect(m_saveFileButton, &QPushButton::clicked, this, [this] { run(Command::GetPathSaveFile); });
    connect(m_closeButton, &QPushButton::clicked, this, &GetPathDialog::close);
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
        const QSignalBlocker blocker(m_drives);
        QStringList shown;
        for (int i = 0; i < m_drives->count(); ++i)
            shown.append(m_drives->itemText(i));
        if (shown != m_getPath.drives()) {
            m_drives->clear();
            m_drives->addItems(m_getPath.drives());
        }
        m_drives->setCurrentIndex(m_getPath.driveIndex());
    }

    {
        const QSignalBlocker blocker(m_folders);
        m_folders->clear();
        const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
        int current = -1;
        for (const FolderEntry &entry : m_getPath.tree()) {
            auto *item = new QListWidgetItem(QString(entry.depth * 2, QLatin1Char(' ')) + entry.name, m_folders);
            item->setIcon(entry.kind == FolderEntry::Subfolder ? closed : open);
            item->setToolTip(entry.path);
            if (entry.kind == FolderEntry::Current)
                current = m_folders->count() - 1;
        }
        if (current >= 0) {
            m_folders->setCurrentRow(current);
            m_folders->scrollToItem(m_folders->item(current));
        }
    }

    {
        const QSignalBlocker blocker(m_files);
        m_files->clear();
        m_files->addItems(m_getPath.files());
        const int chosen = int(m_getPath.files().indexOf(m_getPath.selectedFile()));
        if (!m_getPath.selectedFile().isEmpty() && chosen >= 0)
            m_files->setCurrentRow(chosen);
    }
    m_files->setVisible(m_getPath.filesShown());
    m_saveDirButton->setEnabled(m_getPath.saveDirEnabled());
    m_saveFileButton->setEnabled(m_getPath.saveFileEnabled());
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
    if (watched == m_folders && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run(Command::GetPathFolder, m_folders->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
