#pragma once

#include "helpwindow.h"

#include <QWidget>

class QLabel;

// The About window: name, version, release and program folder, and the link
// to the product's web page. It closes as soon as another window becomes active.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    // `owner` is the window it is centred on.
    AboutWindow(const HelpAboutLogic &logic, QWidget *owner);

    // Brings up the About window of `owner`: the one shown, or a new one.
    static AboutWindow *showFor(const HelpAboutLogic &logic, QWidget *owner);

    QLabel *aboutText() const { return m_aboutText; }
    QLabel *webLink() const { return m_webLink; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void registerCommands();
    void activated();
    void linkClicked();
    void helpClicked();

    HelpAboutLogic m_logic;
    QWidget *m_owner;
    QLabel *m_aboutText = nullptr;
    QLabel *m_webLink = nullptr;
    // Held while this is the About window; gone before its controls.
    CommandRows m_rows;
};
