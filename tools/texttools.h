#pragma once

#include "transforms.h"

class Clipboard;
class ErrorReport;
class Feedback;
class Intake;
class ListStore;
class OptionPicker;
class PendingOp;
class ResultRouting;

// The buttons of the "text" frame: the eight transforms, wrap (through the
// option picker) and unwrap. Each works on the clipboard text and routes its
// result: the selected item when the clipboard holds it, else the clipboard.
// The caller gives the focus back to the list first.
class TextTools
{
public:
    TextTools(ErrorReport &errors, Clipboard &clipboard, Feedback &feedback, ListStore &list, Intake &intake,
              ResultRouting &routing, PendingOp &pending, OptionPicker &picker);

    // A transform button (or U, M, L). A text over the function limit shows
    // "function limit 64k" and changes nothing; alt slash on a text without
    // slashes does nothing at all.
    void transform(Transform transform);

    // The wrap button: the picker offers the pairs, an empty row preselected.
    void wrap();
    // The picker's answer for wrap: rows 1 to 6 wrap the clipboard text.
    void applyWrap(int row);
    // The unwrap button: one enclosing pair removed.
    void unwrap();

private:
    ErrorReport &m_errors;
    Clipboard &m_clipboard;
    Feedback &m_feedback;
    ListStore &m_list;
    Intake &m_intake;
    ResultRouting &m_routing;
    PendingOp &m_pending;
    OptionPicker &m_picker;
};
