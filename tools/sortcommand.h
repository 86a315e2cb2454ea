#pragma once

class Desk;
class ListStore;

// The sort button: after the user's Yes, the list file is rewritten with its
// items in ascending order of their words, and reloaded with the same item
// selected. The caller gives the focus back to the list first.
class SortCommand
{
public:
    SortCommand(Desk &desk, ListStore &list);

    void sort();
    // Fills the list's order array from the current list.
    void sortList();

private:
    Desk &m_desk;
    ListStore &m_list;
};
