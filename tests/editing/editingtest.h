#pragma once

#include "listfile.h"
#include "liststore.h"
#include "testapp.h"

#include <QByteArray>
#include <QStringList>

// Opens list 1 of `t` holding `bytes` and loads it, as the program does at start.
inline void openAndLoad(TestApp &t, const QByteArray &bytes)
{
    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), bytes);
    t.app.list().fillListSelector();
    t.app.list().setSelectorPosition(0);
    t.app.list().openListFiles();
    t.app.list().listProcess(qint16(0), Load);
    t.app.setAppReady(true);
}

// Lines "item from" .. "item to" joined by CR LF.
inline QByteArray numberedLines(int from, int to)
{
    QByteArray out;
    for (int i = from; i <= to; ++i) {
        if (i > from)
            out += "\r\n";
        out += "item " + QByteArray::number(i);
    }
    return out;
}

inline QStringList timedTexts(const FakeDesk &desk)
{
    QStringList out;
    for (const FakeDesk::TimedMessage &m : desk.timed)
        out.append(m.text);
    return out;
}

inline QByteArray listBytes(TestApp &t)
{
    return readBytes(t.app.list().listPath());
}
