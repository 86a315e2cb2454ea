#include "backgroundcopy.h"

#include "stagedfile.h"

#include <system_error>

namespace {

// Copies the open file `source` to `staged`; true when the file still has
// the identity it was opened with.
bool copyWhole(StagedFile &staged, int source, const FileIdentity &identity)
{
    staged.copy(source, identity.size);
    return FileIdentity::ofDescriptor(source) == identity;
}

} // namespace

BackgroundCopy::BackgroundCopy(const QString &target, const QString &permissionsFrom, int source,
                               const FileIdentity &identity)
    : m_staged(std::make_unique<StagedFile>(target)),
      m_source(source),
      m_identity(identity)
{
    m_staged->setPermissionsFrom(permissionsFrom);
    try {
        m_copying = std::async(std::launch::async,
                               [staged = m_staged.get(), source, identity] { return copyWhole(*staged, source, identity); });
    } catch (const std::system_error &) {
        // No thread to be had: finish() copies instead.
    }
}

BackgroundCopy::~BackgroundCopy()
{
    // The thread writes into the staged file: it ends before the file goes.
    if (m_copying.valid())
        m_copying.wait();
}

bool BackgroundCopy::finish()
{
    return m_copying.valid() ? m_copying.get() : copyWhole(*m_staged, m_source, m_identity);
}

void BackgroundCopy::commitUnflushed()
{
    m_staged->commitUnflushed();
}
