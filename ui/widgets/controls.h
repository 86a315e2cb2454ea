#pragma once

#include "controltable.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// The look of the main window's controls: fonts, colours and the command buttons.
namespace Controls {

inline const QColor grey{192, 192, 192};
inline const QColor darkGrey{128, 128, 128};
inline const QColor yellow{255, 255, 192};
inline const QColor green{192, 255, 192};
inline const QColor blue{192, 192, 255};
inline const QColor teal{0, 128, 128};
inline const QColor lightGrey{224, 224, 224};
inline const QColor purple{128, 0, 128};

// The font families of the windows: the face of their texts, the
// monospaced one, and the face of the controls of the pop-ups drawn like
// dialogs (which font() draws in the face of sansFamily).
inline const QString sansFamily = QStringLiteral("Arial");
inline const QString monoFamily = QStringLiteral("Lucida Console");
inline const QString dialogFamily = QStringLiteral("MS Sans Serif");
// The face of the values the math windows show.
inline const QString valueFamily = QStringLiteral("Lucida Sans Unicode");

// A font by its family name with a style hint, so the font matcher picks a
// metric-compatible face or, for monoFamily, a monospaced one.
// dialogFamily is drawn in the face of sansFamily.
QFont font(const QString &family, double points, bool bold = false, bool italic = false);

// The colour of a command button of the control table.
QColor colour(ControlTable::Colour colour);

// The height of the pop-up windows' command buttons, in twips.
inline constexpr int buttonHeight = 420;
// The size of the program icon's picture in a pop-up window's corner, in twips.
inline constexpr QSize iconSize{540, 540};

// The rows the list selector's open list shows at a time.
inline constexpr int selectorRows = 15;

// The command button of `row`: its caption, colour and tool tip; it takes
// the focus from the keyboard only.
QPushButton *makeButton(const ControlTable::ControlRow &row, QWidget *parent);
// A label with `text`, aligned as given, in the window's small font.
QLabel *makeLabel(const QString &name, const QString &text, Qt::Alignment alignment, const QFont &font,
                  QWidget *parent);

// The list selector's look: dark grey with white text in "Arial Narrow", in
// the box and in its open list, which shows selectorRows rows at a time.
void styleListSelector(QComboBox *combo);
// The program icon, for every window of the program.
QIcon programIcon();
// A picture of the program icon filling `twips` (window coordinates).
QLabel *makeIconPicture(const QString &name, const QRect &twips, QWidget *parent);
// Draws the purple frame lines along the edges of a borderless window.
void paintFrameLines(QWidget *window);
// Moves `window` so that its middle is the middle of `owner`, or of the
// screen when there is no owner, as far as the screen lets it: the window
// stays whole on the screen.
void centreOn(QWidget *window, const QWidget *owner);

} // namespace Controls
