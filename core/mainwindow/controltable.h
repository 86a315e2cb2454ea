#pragma once

#include "command.h"

#include <QString>

#include <span>

// The main window's controls, one row each: what the control is, where it
// stands in both layouts, what it says and what it sends. The window builds
// its controls from these rows and the layout rules place them by them; no
// other table names a control. Places are in twips; a control in a frame
// stands relative to its frame.
namespace ControlTable {

enum class Kind { List, Frame, Button, Label, FontBar, CheckBox, Selector };
// The command buttons' colours; the window maps them to its palette.
enum class Colour { None, Yellow, Green, Blue };
// What a label shows and how: the item number and the clip length in the
// window's font, a caption in the small font (centred, or to the right),
// the help label, the status line (which the layout places on its own).
enum class Look { ItemNumber, ClipLength, Small, SmallRight, Help, Status };

// A top or a height that a layout leaves as the design has it.
inline constexpr int kept = -1;

// The top and height a layout gives a control.
struct ModePlace
{
    int top = kept;
    int height = kept;
};

struct ControlRow
{
    const char *name;
    Kind kind;
    // The frame that holds the control; empty for the window itself.
    const char *frame;
    // The design place (the normal layout's, for the buttons' heights too).
    int left, top, width, height;
    // The places the normal and the compact layout give it.
    ModePlace normal, compact;
    // How far the control's left stands from the window's right side after a
    // resize; kept where it stays where the design puts it.
    int fromRight;
    const char *caption;
    Colour colour;
    const char *toolTip;
    // What the control sends: a button's click, a box's tick, the font bar's
    // change, the selector's choice, a click on the list.
    Command command;
    // Labels only.
    Look look;
};

// Whether the layout places `row` by the table's places; the list and the
// status line fill what the window's size leaves (listPlace, noteboxPlace).
constexpr bool placedByTable(const ControlRow &row)
{
    return row.kind != Kind::List && !(row.kind == Kind::Label && row.look == Look::Status);
}

// Every control, frames before the controls they hold, each frame's buttons
// top to bottom.
std::span<const ControlRow> rows();
// The row of the control named `name`; null for an unknown name.
const ControlRow *row(const QString &name);

} // namespace ControlTable
