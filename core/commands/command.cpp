#include "command.h"

#include <QMetaEnum>

QString commandName(Command command)
{
    const char *key = QMetaEnum::fromType<Command>().valueToKey(int(command));
    return key ? QString::fromLatin1(key) : QStringLiteral("Command(%1)").arg(int(command));
}
