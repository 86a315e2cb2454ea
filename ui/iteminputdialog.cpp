#include "iteminputdialog.h"

#include "accessiblenames.h"
#include "apperror.h"
#include "controls.h"
#include "exacttextedit.h"
#include "qtclipboard.h"
#include "windowlayout.h"
#include "wrapcheckbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// Places in twips, as the window was designed.
QRect twips(int left, int top, int width, int height)
{
    return WindowLayout::toPixels(QRect(left, top, width, height));
}

QFont designFont(const QString &family)
{
    return Controls::font(family, 8.25);
}

void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

ItemInputDialog::ItemInputDialog(QWidget *parent, Clipboard *clipboard)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_clipboard(clipboard)
{
    if (!m_clipboard) {
        m_ownClipboard = std::make_unique<QtClipboard>();
        m_clipboard = m_ownClipboard.get();
    }
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("  Input box"));
    setAccessibleName(AccessibleNames::unpadded(windowTitle()));
    setModal(true);
    setFont(designFont(Controls::sansFamily));
    setBackground(this, QPalette::Window, QColor(208, 208, 208));
    setFixedSize(twips(0, 0, 7110, 2535).size());
    buildControls();
}

ItemInputDialog::~ItemInputDialog() = default;

void ItemInputDialog::buildControls()
{
    const QFont controlFont = designFont(Controls::dialogFamily);

    m_prompt = new QLabel(QStringLiteral("Label text"), this);
    m_prompt->setObjectName(QStringLiteral("Label1"));
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setGeometry(twips(195, 240, 3975, 203));

    m_textBox = new ExactTextEdit(this);
    m_textBox->setObjectName(QStringLiteral("Text1"));
    m_textBox->setFont(controlFont);
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setAcceptDrops(true);
    // Tab walks to the buttons, as in any dialog; a tab still enters the text
    // through Paste or a drop.
    m_textBox->setTabChangesFocus(true);
    setBackground(m_textBox, QPalette::Base, QColor(233, 233, 233));
    m_textBox->setGeometry(twips(160, 914, 6750, 1492));
    AccessibleNames::nameByLabel(m_prompt, m_textBox);

    // The caption is longer than the box is wide: it wraps inside the box.
    m_multipleBox = new WrapCheckBox(QStringLiteral("create multiple items"), this);
    m_multipleBox->setObjectName(QStringLiteral("Check1"));
    m_multipleBox->setFont(controlFont);
    m_multipleBox->setGeometry(twips(4857, 173, 901, 508));
    connect(m_multipleBox, &QCheckBox::clicked, this, &ItemInputDialog::multipleClicked);

    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        int left;
        int top;
        void (ItemInputDialog::*click)();
    } buttons[] = {
        {&m_clearButton, "Command4", "Clear", 2504, 497, &ItemInputDialog::clearClicked},
        {&m_pasteButton, "Command3", "Paste", 3505, 497, &ItemInputDialog::pasteClicked},
        {&m_okButton, "Command1", "OK", 6000, 102, &ItemInputDialog::okClicked},
        {&m_cancelButton, "Command2", "Cancel", 6000, 497, &ItemInputDialog::cancelClicked},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(controlFont);
        button->setAutoDefault(false);
        button->setGeometry(twips(b.left, b.top, 901, 325));
        connect(button, &QPushButton::clicked, this, b.click);
        *b.button = button;
    }

    // Key preview: the window sees Enter and Esc before any of its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

QString ItemInputDialog::getNewItemText(const QString &caption, const QString &prompt, bool &multiItemMode)
{
    setWindowTitle(caption);
    setAccessibleName(AccessibleNames::unpadded(caption));
    m_prompt->setText(prompt);
    AccessibleNames::nameByLabel(m_prompt, m_textBox);
    m_initialText.clear();
    m_textBox->setExactText(m_initialText);
    m_multipleBox->show();
    // Set by the program, not clicked: multiItemMode and the focus stay as they are.
    m_multipleBox->setChecked(multiItemMode);
    m_multiItemMode = &multiItemMode;
    const QString result = runModal();
    m_multiItemMode = nullptr;
    return result;
}

QString ItemInputDialog::getEditedText(const QString &caption, const QString &prompt, const QString &initialText)
{
    setWindowTitle(caption);
    setAccessibleName(AccessibleNames::unpadded(caption));
    m_prompt->setText(prompt);
    AccessibleNames::nameByLabel(m_prompt, m_textBox);
    m_initialText = initialText;
    m_textBox->setExactText(initialText);
    m_multipleBox->hide();
    return runModal();
}

QString ItemInputDialog::runModal()
{
    m_inputResult.clear();
    m_textBox->setFocus();
    if (const QScreen *screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()))
        move(screen->availableGeometry().center() - rect().center());
    exec();
    return m_inputResult;
}

bool ItemInputDialog::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        okClicked();
        return true;
    case Qt::Key_Escape:
        cancelClicked();
        return true;
    default:
        return false;
    }
}

bool ItemInputDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ItemInputDialog::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

void ItemInputDialog::putCaretAtEnd()
{
    m_textBox->moveCursor(QTextCursor::End);
}

void ItemInputDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    putCaretAtEnd();
}

void ItemInputDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        putCaretAtEnd();
}

void ItemInputDialog::closeEvent(QCloseEvent *event)
{
    m_inputResult.clear();
    m_unloaded = true;
    QDialog::closeEvent(event);
}

void ItemInputDialog::okClicked()
{
    // Untouched, the text goes back exactly as it came, whatever the box holds.
    m_inputResult = m_textBox->document()->isModified() ? m_textBox->exactText() : m_initialText;
    accept();
}

void ItemInputDialog::cancelClicked()
{
    m_inputResult.clear();
    reject();
}

void ItemInputDialog::pasteClicked()
{
    QString clip;
    try {
        clip = m_clipboard->text();
    } catch (const AppError &) {
        // Another program holds the clipboard: nothing to append this time.
        QApplication::beep();
    }
    putCaretAtEnd();
    m_textBox->insertExact(clip);
    m_textBox->setFocus();
    putCaretAtEnd();
}

void ItemInputDialog::clearClicked()
{
    // An edit like any other, so the box counts as changed.
    m_textBox->selectAll();
    m_textBox->textCursor().removeSelectedText();
    m_textBox->setFocus();
}

void ItemInputDialog::multipleClicked()
{
    if (m_multiItemMode)
        *m_multiItemMode = m_multipleBox->isChecked();
    m_textBox->setFocus();
}
