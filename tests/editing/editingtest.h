#pragma once

#include "listfile.h"
#include "liststore.h"
#include "testapp.h"

#include <QByteArray>
#include <QStringList>

// Opens list 1 of `t` holding `bytes` and loads it, as the program does at start.
inline void openAndLoad(TestApp &t, const QByteArray &bytes)
{
    openList(t, bytes);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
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
