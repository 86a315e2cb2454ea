#include "folders.h"

#include "privatefolder.h"
#include "product.h"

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
        // A folder that cannot be made shows up at the backup copy, whose
        // failure names it.
        PrivateFolder::make(m_tempDir);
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
