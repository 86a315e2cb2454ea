#include "wordselection.h"

#include "clipboard.h"
#include "feedback.h"
#include "liststore.h"
#include "words.h"

WordSelection::WordSelection(Clipboard &clipboard, Feedback &feedback, ListStore &list)
    : m_clipboard(clipboard), m_feedback(feedback), m_list(list)
{
}

template<typename Pick>
void WordSelection::copyWords(int n, Pick pick)
{
    if (m_list.selectedRow() < 0) {
        m_feedback.timed_msg(QStringLiteral("Item not selected"));
        return;
    }
    if (n < 1 || n > 9)
        return;
    m_clipboard.clear();
    const std::optional<QString> words = pick(m_list.fetchItem(m_list.currentItem()), n);
    m_clipboard.setText(words.value_or(QString()));
    m_feedback.setTitle();
}

void WordSelection::selectWord(int n)
{
    copyWords(n, wordOf);
}

void WordSelection::selectWordsFrom(int n)
{
    copyWords(n, wordsFrom);
}
