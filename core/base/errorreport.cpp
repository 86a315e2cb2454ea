#include "errorreport.h"

#include "apperror.h"
#include "desk.h"
#include "product.h"

void ErrorReport::reportError(const AppError &error, bool fatal)
{
    const int n = error.number();
    if (error.refusesWriting() && !error.path().isEmpty()) {
        reportListFileError(error);
        return;
    }
    if (n == 70 || n == 75) {
        const QString second = n == 70 ? QStringLiteral("gleanbox.ini file is in use")
                                       : QStringLiteral("are you logged on as a guest?");
        m_desk.messageBox(QStringLiteral("unable to save settings\n") + second, MessageButtons::Ok,
                          Product::programTitle(), false);
        m_desk.endProgram();
    }
    report(error, fatal);
}

void ErrorReport::reportListFileError(const AppError &error)
{
    report(error, false);
}

QString ErrorReport::fileLine(const AppError &error)
{
    if (error.path().isEmpty() || !error.refusesWriting())
        return QString();
    return QStringLiteral("%1 cannot be written; it is as it was.").arg(error.path());
}

void ErrorReport::report(const AppError &error, bool fatal)
{
    const int n = error.number();
    QString text = QStringLiteral("Error %1  \n\"%2\"\n   context = %3")
                       .arg(n)
                       .arg(error.description(), m_errorContext);
    const QString file = fileLine(error);
    if (!file.isEmpty())
        text += QStringLiteral("\n\n") + file;
    const MessageAnswer answer = m_desk.messageBox(text, MessageButtons::OkCancel, Product::programTitle(), false);
    if (fatal || answer == MessageAnswer::Cancel)
        m_desk.endProgram();
    m_desk.showMainWindow();
    m_appReady = true;
}
