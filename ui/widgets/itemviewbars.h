#pragma once

// The parts of a list beside its rows as a screen reader meets them. A
// list's table of rows holds its rows alone, yet the box that holds each of
// its scroll bars, and the area the rows are drawn on, name the list as
// their parent, so a screen reader's question for their place among the
// list's children finds none (and the toolkit warns of it). They are put
// beside the list instead, in the list's window.
namespace ItemViewBars {

// Once for the program, before its windows are built.
void install();

} // namespace ItemViewBars
