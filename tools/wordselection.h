#pragma once

class Clipboard;
class Feedback;
class ListStore;

// Copies words of the selected item to the clipboard: one word (the digit
// keys), or a word and all after it up to the 20th (the keypad digits, the
// "word 2+" and "word 3+" buttons). The caller gives the focus back first.
class WordSelection
{
public:
    WordSelection(Clipboard &clipboard, Feedback &feedback, ListStore &list);

    // Word `n` (1 to 9) of the selected item; with no row selected, the
    // timed message "Item not selected". Past the last word the clipboard
    // ends up holding the empty text.
    void selectWord(int n);
    // Words `n` (1 to 9) to 20 of the selected item, joined by single spaces.
    void selectWordsFrom(int n);

private:
    template<typename Pick>
    void copyWords(int n, Pick pick);

    Clipboard &m_clipboard;
    Feedback &m_feedback;
    ListStore &m_list;
};
