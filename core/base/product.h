#pragma once

#include <QString>

// The program's names: the caption of its message boxes and the stem of its files.
namespace Product {

inline QString programTitle()
{
    return QStringLiteral("Gleanbox");
}

inline QString productName()
{
    return QStringLiteral("Gleanbox");
}

} // namespace Product
