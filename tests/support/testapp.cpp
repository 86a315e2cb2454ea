#include "testapp.h"

#include "liststore.h"

#include <QFile>
#include <QTest>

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

void openList(TestApp &t, const QByteArray &bytes)
{
    if (!bytes.isNull())
        writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), bytes);
    t.app.lists().fillListSelector();
    t.app.lists().setSelectorPosition(0);
    t.app.list().openListFiles();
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
