#include "controltable.h"

namespace ControlTable {
namespace {

constexpr ModePlace same{};

// Shorthands that keep each row on one line.
constexpr ControlRow button(const char *name, const char *frame, int left, int top, int width, int height,
                            ModePlace compact, const char *caption, Colour colour, const char *toolTip,
                            Command command)
{
    return {name, Kind::Button, frame, left, top, width, height, {top, height}, compact, kept,
            caption, colour, toolTip, command, Look::Small};
}

constexpr ControlRow control(const char *name, Kind kind, int left, int top, int width, int height,
                             ModePlace normal, ModePlace compact, int fromRight, Command command = Command::None,
                             const char *caption = "", const char *toolTip = "")
{
    return {name, kind, "", left, top, width, height, normal, compact, fromRight,
            caption, Colour::None, toolTip, command, Look::Small};
}

constexpr ControlRow label(const char *name, int left, int top, int width, int height, ModePlace normal,
                           ModePlace compact, int fromRight, Look look, const char *caption = "")
{
    return {name, Kind::Label, "", left, top, width, height, normal, compact, fromRight,
            caption, Colour::None, "", Command::None, look};
}

constexpr Colour yellow = Colour::Yellow;
constexpr Colour green = Colour::Green;
constexpr Colour blue = Colour::Blue;

const ControlRow table[] = {
    control("List1", Kind::List, 120, 110, 4815, 2010, same, same, kept, Command::MoveSelection),
    control("Frame1", Kind::Frame, 5280, 0, 855, 2190, {0, 2190}, {0, 1830}, 1500),
    button("Command1", "Frame1", 100, 180, 660, 300, {180, 240}, "Top", yellow,
           " scroll to top of list  <home>", Command::Top),
    button("Command2", "Frame1", 100, 520, 660, 370, {470, 300}, "Bottom", yellow,
           " scroll to bottom of list  <end>", Command::Bottom),
    button("Command3", "Frame1", 100, 930, 660, 440, {800, 350}, "Paste", green,
           " paste a new item into the list  <F1>", Command::Paste),
    button("Command5", "Frame1", 100, 1410, 660, 370, {1180, 300}, "Erase", yellow,
           " delete the highlighted item", Command::Erase),
    button("Command4", "Frame1", 100, 1820, 660, 300, {1510, 240}, "Edit ", yellow,
           " edit the list with the text editor", Command::EditList),
    label("Label3", 6145, 110, 400, 195, same, same, 625, Look::ItemNumber),
    control("FontBar", Kind::FontBar, 6285, 450, 230, 760, same, same, 515, Command::FontSize),
    label("Label1", 6200, 1240, 400, 200, same, same, 600, Look::Small, "font"),
    control("Check1", Kind::CheckBox, 6290, 1560, 375, 255, {1560}, {1460}, 490, Command::MonoFont, "",
            "monospaced font"),
    label("Label2", 6200, 1800, 405, 195, {1800}, {1700}, 600, Look::Small, "mono"),
    control("Combo1", Kind::Selector, 5280, 2300, 1245, 360, {2300}, {1940}, 1500, Command::SelectList),
    control("Check2", Kind::CheckBox, 6290, 2720, 375, 255, {2720}, {2360}, 490, Command::InvertOrder, "",
            "display the latest item at the top"),
    label("Label5", 5550, 2755, 580, 195, {2755}, {2395}, 1200, Look::SmallRight, "invert"),
    control("Frame3", Kind::Frame, 5280, 3000, 1250, 3330, {3000, 3330}, {2640, 2830}, 1500, Command::None,
            "text"),
    button("Command29", "Frame3", 75, 220, 1090, 250, {220, 200}, "upper case", green,
           " convert text to upper case", Command::UpperCase),
    button("Command32", "Frame3", 75, 520, 1090, 250, {470, 200}, "mixed case", green,
           " convert text to mixed case", Command::MixedCase),
    button("Command25", "Frame3", 75, 820, 1090, 250, {720, 200}, "lower case", green,
           " convert text to lower case", Command::LowerCase),
    button("Command23", "Frame3", 75, 1150, 1090, 250, {1000, 200}, "trim", yellow,
           " remove leading and trailing spaces", Command::Trim),
    button("Command24", "Frame3", 75, 1450, 1090, 250, {1250, 200}, "clean", yellow,
           " replace control characters with spaces", Command::Clean),
    button("Command22", "Frame3", 75, 1750, 1090, 250, {1500, 200}, "squeeze", yellow,
           " minimise embedded spaces", Command::Squeeze),
    button("Command33", "Frame3", 75, 2050, 1090, 250, {1750, 200}, "indent", blue, " insert a tab",
           Command::Indent),
    button("Command26", "Frame3", 75, 2350, 1090, 250, {2000, 200}, "alt slash", blue,
           " change slashes to backslashes or vice versa", Command::AltSlash),
    button("Command21", "Frame3", 75, 2680, 1090, 250, {2280, 200}, "wrap", green,
           " place text in quotes or brackets", Command::Wrap),
    button("Command20", "Frame3", 75, 2980, 1090, 250, {2530, 200}, "unwrap", green,
           " remove enclosing quotes or brackets", Command::Unwrap),
    label("Label4", 5280, 6400, 1245, 255, {6400}, {5540}, 1500, Look::ClipLength),
    control("Frame2", Kind::Frame, 5280, 6650, 1250, 4860, {6650, 4860}, {5790, 4110}, 1500, Command::None,
            "list"),
    button("Command6", "Frame2", 75, 220, 1090, 250, {220, 200}, "open / run",
           yellow, " open a file or URL or execute a command  <F4>", Command::OpenRun),
    button("Command7", "Frame2", 75, 520, 1090, 250, {470, 200}, "find", green, " search list for text   <F3>",
           Command::FindNew),
    button("Command11", "Frame2", 75, 820, 1090, 250, {720, 200}, "compare", green,
           " compare an item to the one following", Command::Compare),
    button("Command8", "Frame2", 75, 1120, 1090, 250, {970, 200}, "gather", green,
           " select multiple items as a compound string", Command::Gather),
    button("Command31", "Frame2", 75, 1420, 1090, 250, {1220, 200}, "split paste", green,
           " split text from the clipboard", Command::SplitPaste),
    button("Command12", "Frame2", 75, 1750, 1090, 250, {1500, 200}, "get path", yellow,
           " navigate then store a file or folder path", Command::GetPath),
    button("Command13", "Frame2", 75, 2050, 1090, 250, {1750, 200}, "word 2+", yellow,
           " select second and subsequent words", Command::Word2Plus),
    button("Command14", "Frame2", 75, 2350, 1090, 250, {2000, 200}, "word 3+", yellow,
           " select third and subsequent words", Command::Word3Plus),
    button("Command15", "Frame2", 75, 2680, 1090, 250, {2280, 200}, "move up", blue,
           " move selected item upward   <alt-Up>", Command::MoveUp),
    button("Command16", "Frame2", 75, 2980, 1090, 250, {2530, 200}, "move down", blue,
           " move selected item down  <alt-Down>", Command::MoveDown),
    button("Command17", "Frame2", 75, 3280, 1090, 250, {2780, 200}, "merge prior", blue,
           " append the prior item to the selected item", Command::MergePrior),
    button("Command18", "Frame2", 75, 3580, 1090, 250, {3030, 200}, "merge next", blue,
           " append the following item to the selected item", Command::MergeNext),
    button("Command19", "Frame2", 75, 3910, 1090, 250, {3310, 200}, "name", green, " give the list a name",
           Command::NameList),
    button("Command9", "Frame2", 75, 4210, 1090, 250, {3560, 200}, "sort", green, " sort the items in the list",
           Command::Sort),
    button("Command10", "Frame2", 75, 4510, 1090, 250, {3810, 200}, "un-erase", green,
           " recover the last item erased", Command::UnErase),
    label("Label6", 5500, 11650, 900, 550, {11650}, {10040}, 1300, Look::Help, "F12  HELP"),
    label("notebox", 5300, 11800, 1245, 255, same, same, 1500, Look::Status),
};

} // namespace

std::span<const ControlRow> rows()
{
    return table;
}

const ControlRow *row(const QString &name)
{
    for (const ControlRow &r : table) {
        if (name == QLatin1String(r.name))
            return &r;
    }
    return nullptr;
}

} // namespace ControlTable
