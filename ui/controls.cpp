#include "controls.h"

#include "flatbutton.h"
#include "windowlayout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace {

// The application's style, but a combo box's list drops down below it as a
// list with a scroll bar, not as a menu as tall as its items.
class DropDownListStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Faces that no font matcher maps to a metric-compatible one stand in for
// the face that does: left to itself the matcher gives "MS Sans Serif" the
// desktop's default face, beside "Arial" texts drawn in another.
QString faceFamily(const QString &family)
{
    if (family == QLatin1String("MS Sans Serif"))
        return QStringLiteral("Arial");
    return family;
}

} // namespace

QFont Controls::font(const QString &family, double points, bool bold, bool italic)
{
    QFont f(faceFamily(family));
    f.setStyleHint(family == QLatin1String("Lucida Console") ? QFont::Monospace : QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

const QList<Controls::ButtonSpec> &Controls::buttons()
{
    static const QList<ButtonSpec> specs = {
        {"Command1", "Top", " scroll to top of list  <home>", yellow, Command::Top},
        {"Command2", "Bottom", " scroll to bottom of list  <end>", yellow, Command::Bottom},
        {"Command3", "Paste", " paste a new item into the list  <F1>", green, Command::Paste},
        {"Command5", "Erase", " delete the highlighted item", yellow, Command::Erase},
        {"Command4", "Edit ", " edit the list with Notepad", yellow, Command::EditList},
        {"Command29", "upper case", " convert text to upper case", green, Command::UpperCase},
        {"Command32", "mixed case", " convert text to mixed case", green, Command::MixedCase},
        {"Command25", "lower case", " convert text to lower case", green, Command::LowerCase},
        {"Command23", "trim", " remove leading and trailing spaces", yellow, Command::Trim},
        {"Command24", "clean", " replace control characters with spaces", yellow, Command::Clean},
        {"Command22", "squeeze", " minimise embedded spaces", yellow, Command::Squeeze},
        {"Command33", "indent", " insert a tab", blue, Command::Indent},
        {"Command26", "alt slash", " change slashes to backslashes or vice versa", blue, Command::AltSlash},
        {"Command21", "wrap", " place text in quotes or brackets", green, Command::Wrap},
        {"Command20", "unwrap", " remove enclosing quotes or brackets", green, Command::Unwrap},
        {"Command6", "open / run", " open a file or URL or execute a command  <F4>", yellow, Command::OpenRun},
        {"Command7", "find", " search list for text   <F3>", green, Command::FindNew},
        {"Command11", "compare", " compare an item to the one following", green, Command::Compare},
        {"Command8", "gather", " select multiple items as a compound string", green, Command::Gather},
        {"Command31", "split paste", " split text from the clipboard", green, Command::SplitPaste},
        {"Command12", "get path", " navigate then store a file or folder path", yellow, Command::GetPath},
        {"Command13", "word 2+", " select second and subsequent words", yellow, Command::Word2Plus},
        {"Command14", "word 3+", " select third and subsequent words", yellow, Command::Word3Plus},
        {"Command15", "move up", " move selected item upward   <alt-Up>", blue, Command::MoveUp},
        {"Command16", "move down", " move selected item down  <alt-Down>", blue, Command::MoveDown},
        {"Command17", "merge prior", " append the prior item to the selected item", blue, Command::MergePrior},
        {"Command18", "merge next", " append the following item to the selected item", blue, Command::MergeNext},
        {"Command19", "name", " give the list a name", green, Command::NameList},
        {"Command9", "sort", " sort the items in the list", green, Command::Sort},
        {"Command10", "un-erase", " recover the last item erased", green, Command::UnErase},
    };
    return specs;
}

QPushButton *Controls::makeButton(const ButtonSpec &entry, QWidget *parent)
{
    auto *button = new FlatButton(QString::fromLatin1(entry.caption), entry.colour, parent);
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setToolTip(QString::fromLatin1(entry.toolTip));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel *Controls::makeLabel(const QString &name, const QString &text, Qt::Alignment alignment,
                            const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

void Controls::styleListSelector(QComboBox *combo)
{
    combo->setFont(font(QStringLiteral("Arial Narrow"), 9.75));
    QPalette palette = combo->palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        palette.setColor(role, darkGrey);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        palette.setColor(role, Qt::white);
    combo->setPalette(palette);
    combo->setAutoFillBackground(true);

    auto *style = new DropDownListStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(combo);
    combo->setStyle(style);
    combo->setMaxVisibleItems(selectorRows);
    // The open list may have been made for the menu-like look, without a bar.
    combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The open list is a window of its own: it takes no colours from the box.
    combo->view()->setPalette(palette);
    combo->view()->window()->setPalette(palette);
    // Its scroll bar in the window's greys, not dark on dark.
    QPalette bar = palette;
    bar.setColor(QPalette::Window, grey);
    bar.setColor(QPalette::Button, lightGrey);
    bar.setColor(QPalette::ButtonText, Qt::black);
    combo->view()->verticalScrollBar()->setPalette(bar);
}

QIcon Controls::programIcon()
{
    return QIcon(QStringLiteral(":/gleanbox.png"));
}

QLabel *Controls::makeIconPicture(const QString &name, const QRect &twips, QWidget *parent)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    const QRect place = WindowLayout::toPixels(twips);
    picture->setGeometry(place);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(programIcon().pixmap(place.size()));
    return picture;
}

void Controls::paintFrameLines(QWidget *window)
{
    QPainter painter(window);
    painter.setPen(purple);
    painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
}

void Controls::centreOn(QWidget *window, const QWidget *owner)
{
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QRect r = window->frameGeometry();
    r.moveCenter(area.center());
    // An owner in a corner of the screen would push the window partly off
    // it: it is kept on the owner's screen, its top left corner first.
    const QScreen *screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect bounds = screen->availableGeometry();
        r.moveRight(std::min(r.right(), bounds.right()));
        r.moveBottom(std::min(r.bottom(), bounds.bottom()));
        r.moveLeft(std::max(r.left(), bounds.left()));
        r.moveTop(std::max(r.top(), bounds.top()));
    }
    window->move(r.topLeft());
}
