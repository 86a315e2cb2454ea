#include "folders.h"

#include "product.h"

#include <QDir>

void Folders::setAppDir(const QString &folder)
{
    m_appDir = folder;
    if (!m_appDir.endsWith(QLatin1Char('/')))
        m_appDir += QLatin1Char('/');
    m_settingsPath = m_appDir + Product::productName() + QStringLiteral(".ini");
}

void Folders::setTempDir(const QString &tempVariable)
{
    m_tempDir = tempVariable.isEmpty() ? QDir::tempPath() : tempVariable;
    if (!m_tempDir.endsWith(QLatin1Char('/')))
        m_tempDir += QLatin1Char('/');
}
