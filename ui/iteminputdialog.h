#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class Clipboard;
class ExactTextEdit;
class QLabel;
class QPushButton;
class WrapCheckBox;

// The program's own modal input box for item texts: a large text area, Paste
// and Clear buttons, and for new items the "create multiple items" box.
// Enter anywhere means OK, Esc anywhere means Cancel.
class ItemInputDialog : public QDialog
{
    Q_OBJECT

public:
    // `clipboard` feeds the Paste button; without one the desktop clipboard is used.
    explicit ItemInputDialog(QWidget *parent = nullptr, Clipboard *clipboard = nullptr);
    ~ItemInputDialog() override;

    // Asks for a new item's text. The box shows `multiItemMode`; the user's
    // ticking is written back to it at once. The empty text means cancelled.
    QString getNewItemText(const QString &caption, const QString &prompt, bool &multiItemMode);
    // Asks for an edit of `initialText`, without the check box. The empty text
    // means cancelled.
    QString getEditedText(const QString &caption, const QString &prompt, const QString &initialText);

    // Whether the user closed the window with its close box; the next use
    // then starts from a fresh window.
    bool unloaded() const { return m_unloaded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    QString runModal();
    bool handleKey(QKeyEvent *event);
    void putCaretAtEnd();

    void okClicked();
    void cancelClicked();
    void pasteClicked();
    void clearClicked();
    void multipleClicked();

    Clipboard *m_clipboard;
    std::unique_ptr<Clipboard> m_ownClipboard;
    QLabel *m_prompt = nullptr;
    ExactTextEdit *m_textBox = nullptr;
    WrapCheckBox *m_multipleBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_pasteButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QString m_inputResult;
    // The text the box was opened with.
    QString m_initialText;
    bool *m_multiItemMode = nullptr;
    bool m_unloaded = false;
};
