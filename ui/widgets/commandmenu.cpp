#include "commandmenu.h"

#include "keymap.h"
#include "menuentries.h"

#include <QAbstractButton>
#include <QKeySequence>

CommandMenu::CommandMenu(std::function<QWidget *(const QString &)> control, QWidget *parent)
    : QMenu(parent), m_control(std::move(control))
{
    setObjectName(QStringLiteral("CommandMenu"));
    setAccessibleName(QStringLiteral("commands"));
    build();
}

QString CommandMenu::entryText(const QString &text, Command keysOf)
{
    QStringList keys;
    for (const KeyMap::Key &k : KeyMap::keysOf(keysOf))
        keys.append(QKeySequence(QKeyCombination(k.modifiers, Qt::Key(k.key))).toString(QKeySequence::NativeText));
    if (keys.isEmpty())
        return text;
    // The menu shows what follows the tab as the entry's keys, at its right.
    return text + QLatin1Char('\t') + keys.join(QStringLiteral(", "));
}

void CommandMenu::build()
{
    bool first = true;
    for (const MenuEntries::Group &group : MenuEntries::groups()) {
        if (!group.caption.isEmpty())
            addSection(group.caption);
        else if (!first)
            addSeparator();
        first = false;
        for (const MenuEntries::Entry &entry : group.entries) {
            QAction *action = addAction(entryText(entry.text, entry.keysOf));
            action->setCheckable(entry.checkable);
            if (!entry.control.isEmpty()) {
                const QString name = entry.control;
                action->setData(name);
                connect(action, &QAction::triggered, this, [this, name] {
                    if (auto *button = qobject_cast<QAbstractButton *>(m_control(name)))
                        button->click();
                });
            } else {
                const CommandCall pressFirst = entry.pressFirst;
                const CommandCall call = entry.call;
                connect(action, &QAction::triggered, this,
                        [this, pressFirst, call] { emit keyWorkChosen(pressFirst, call); });
            }
        }
    }
}

void CommandMenu::open(const QPoint &globalPos)
{
    QAction *firstEntry = nullptr;
    for (QAction *action : actions()) {
        if (action->isSeparator())
            continue;
        if (!firstEntry)
            firstEntry = action;
        if (action->isCheckable()) {
            if (auto *box = qobject_cast<QAbstractButton *>(m_control(action->data().toString())))
                action->setChecked(box->isChecked());
        }
    }
    popup(globalPos);
    if (firstEntry)
        setActiveAction(firstEntry);
}
