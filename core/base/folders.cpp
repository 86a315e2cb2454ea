#include "folders.h"

#include "privatefolder.h"
#include "product.h"

#include <QDebug>

void Folders::setAppDir(const QString &folder)
{
    m_appDir = folder;
    if (!m_appDir.endsWith(QLatin1Char('/')))
        m_appDir += QLatin1Char('/');
    m_settingsPath = m_appDir + Product::productName() + QStringLiteral(".ini");
}

void Folders::setTempDir(const QString &tempVariable)
{
    if (tempVariable.isEmpty()) {
        m_tempDir = PrivateFolder::cacheFolder();
        // A folder of another user, or a link to a folder others may enter,
        // would hand them the copies of the lists: they go to a private
        // folder of this run instead. Should even that fail, the backup copy's
        // failure names the folder.
        if (!PrivateFolder::make(m_tempDir)) {
            const QString fallback = PrivateFolder::makeFallback();
            qWarning().noquote() << QStringLiteral("Gleanbox: %1 is not a folder of the user's own that only the user "
                                                   "may enter; the backup and temp copies go to %2")
                                        .arg(m_tempDir, fallback.isEmpty() ? m_tempDir : fallback);
            if (!fallback.isEmpty())
                m_tempDir = fallback;
        }
    } else {
        m_tempDir = tempVariable;
    }
    if (!m_tempDir.endsWith(QLatin1Char('/')))
        m_tempDir += QLatin1Char('/');
}

void Folders::setDataDir(const QString &folder)
{
    m_dataDir = folder;
    if (!m_dataDir.isEmpty() && !m_dataDir.endsWith(QLatin1Char('/')))
        m_dataDir += QLatin1Char('/');
}
