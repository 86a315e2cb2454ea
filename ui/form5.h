#pragma once

#include <QWidget>

#include <functional>

class App;
class QListWidget;
class QPushButton;

// Opens a web address in the desktop's default handler.
using LinkOpener = std::function<void(const QString &url)>;

// The Help Topics window: the help file beside the program, one row a line,
// read afresh each time the window becomes active.
class Form5 : public QWidget
{
    Q_OBJECT

public:
    // `owner` is the window it is centred on; `openLink` is handed on to the
    // About window it can open.
    Form5(App &app, LinkOpener openLink, QWidget *owner);

    // Brings up the Help Topics window of `owner`: the one shown, or a new one.
    static Form5 *showFor(App &app, const LinkOpener &openLink, QWidget *owner);

    QListWidget *list1() const { return m_list1; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Activate();
    void Command2_Click();

    App &m_app;
    LinkOpener m_openLink;
    QWidget *m_owner;
    QListWidget *m_list1 = nullptr;
};
