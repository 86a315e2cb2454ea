#include "backgroundcopy.h"

#include "stagedfile.h"

BackgroundCopy::BackgroundCopy(const QString &target, const QString &permissionsFrom, int source,
                               const FileIdentity &identity)
    : m_staged(std::make_unique<StagedFile>(target))
{
    m_staged->setPermissionsFrom(permissionsFrom);
    StagedFile *staged = m_staged.get();
    m_copying = std::async(std::launch::async, [staged, source, identity] {
        staged->copy(source, identity.size);
        return FileIdentity::ofDescriptor(source) == identity;
    });
}

BackgroundCopy::~BackgroundCopy()
{
    // The thread writes into the staged file: it ends before the file goes.
    if (m_copying.valid())
        m_copying.wait();
}

bool BackgroundCopy::finish()
{
    return m_copying.get();
}

void BackgroundCopy::commitUnflushed()
{
    m_staged->commitUnflushed();
}
