#include "listfilestate.h"

#include <utility>

bool ListFileState::holdsFileBytes() const
{
    return std::holds_alternative<AsLoaded>(m_state) || std::holds_alternative<Appended>(m_state);
}

const ListFileContent *ListFileState::writtenContent(const FileIdentity &now) const
{
    const auto *written = std::get_if<Written>(&m_state);
    if (!written || !now.exists || written->content.identity != now)
        return nullptr;
    return &written->content;
}

bool ListFileState::onlyAppendedTo(const FileIdentity &now) const
{
    const auto *appended = std::get_if<Appended>(&m_state);
    return appended && now.exists && appended->after == now;
}

void ListFileState::loaded(const FileIdentity &identity)
{
    m_state = AsLoaded{};
    m_loadedIdentity = identity;
}

void ListFileState::loadFailed()
{
    m_state = NotHeld{};
}

void ListFileState::appended(const FileIdentity &before, const FileIdentity &after)
{
    if (!holdsFileBytes())
        return; // the next load reads the file, whatever was appended
    const auto *appended = std::get_if<Appended>(&m_state);
    const FileIdentity &base = appended ? appended->after : m_loadedIdentity;
    // Only an append onto the very file the items hold (or the program's own
    // last append to it) leaves the items a prefix of the file.
    if (before.sameFile(base) && before == base && after.sameFile(before))
        m_state = Appended{after};
    else
        m_state = AsLoaded{};
}

void ListFileState::wrote(ListFileContent content)
{
    m_state = Written{std::move(content)};
}

void ListFileState::cleansing()
{
    // The items stay, but no longer as the file's bytes.
    if (holdsFileBytes())
        m_state = NotHeld{};
}
