#include "testfiles.h"

#include "fileidentity.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray numberedLines(int from, int to)
{
    QByteArray out;
    for (int i = from; i <= to; ++i) {
        if (i > from)
            out += "\r\n";
        out += "item " + QByteArray::number(i);
    }
    return out;
}

void waitForTheNextFileTime(const QString &path)
{
    const qint64 last = FileIdentity::of(path).mtimeNs;
    const QString probe = path + QStringLiteral(".tick");
    QDeadlineTimer deadline(5000);
    for (;;) {
        writeBytes(probe, "tick");
        if (FileIdentity::of(probe).mtimeNs > last)
            break;
        if (deadline.hasExpired())
            qFatal("the file system's clock does not move");
        QThread::usleep(200);
    }
    QFile::remove(probe);
}
