#include "menuentries.h"

#include "controltable.h"

using ControlTable::ControlRow;
using ControlTable::Kind;

namespace {

// What only a key sends, in the words of the help, in the key map's order.
struct KeyWork
{
    Command command;
    const char *text;
    // The key acts on coming up; its going down notes the time first.
    Command pressFirst = Command::None;
};

const KeyWork keyWorks[] = {
    {Command::TypedItem, "new item"},
    {Command::EditItem, "edit item"},
    {Command::CopySelected, "copy item"},
    {Command::CopyUnlabelled, "copy without label"},
    {Command::FindAgainFromList, "find again"},
    {Command::FindAll, "find in all lists"},
    {Command::OpenRunElevated, "run elevated"},
    {Command::Evaluate, "math evaluator"},
    {Command::ReloadList, "reload list"},
    {Command::PrintList, "print list"},
    {Command::GatherAll, "gather all"},
    {Command::HistorySwitch, "previous list", Command::HistoryKeyDown},
    {Command::ToggleShrink, "shrink"},
    {Command::SaveSettings, "save settings"},
    {Command::ShowSavedSettings, "show saved settings"},
    {Command::ShowHelp, "help"},
    {Command::ShowAbout, "about"},
};

// The label that captions a check box, as the window names the box by it.
QString boxCaption(const ControlRow &box)
{
    const char *label = box.command == Command::MonoFont ? "Label2" : "Label5";
    const ControlRow *row = ControlTable::row(QLatin1String(label));
    return row ? QString::fromLatin1(row->caption) : QString();
}

} // namespace

QList<MenuEntries::Group> MenuEntries::groups()
{
    QList<Group> out;
    // A new group starts with each frame and with the first control after
    // a frame's own.
    QString currentFrame = QStringLiteral("-");
    for (const ControlRow &row : ControlTable::rows()) {
        if (row.kind != Kind::Button && row.kind != Kind::CheckBox)
            continue;
        const QString frame = QString::fromLatin1(row.frame);
        if (frame != currentFrame) {
            currentFrame = frame;
            const ControlRow *frameRow = frame.isEmpty() ? nullptr : ControlTable::row(frame);
            out.append(Group{frameRow ? QString::fromLatin1(frameRow->caption) : QString(), {}});
        }
        Entry entry;
        entry.control = QString::fromLatin1(row.name);
        entry.keysOf = row.command;
        if (row.kind == Kind::CheckBox) {
            entry.text = boxCaption(row);
            entry.checkable = true;
        } else {
            // The captions' padding is for the eye only ("Edit ").
            entry.text = QString::fromLatin1(row.caption).trimmed();
        }
        out.last().entries.append(entry);
    }
    Group keys;
    for (const KeyWork &work : keyWorks) {
        Entry entry;
        entry.text = QString::fromLatin1(work.text);
        entry.call = {work.command};
        entry.pressFirst = {work.pressFirst};
        entry.keysOf = work.pressFirst != Command::None ? work.pressFirst : work.command;
        keys.entries.append(entry);
    }
    out.append(keys);
    return out;
}
