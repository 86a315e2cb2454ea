// Feeds arbitrary bytes through the settings file's reader: every value it
// gives is one the program can use, and the complete lines of a damaged
// file are lines of the file.

#include "fuzzcheck.h"
#include "settings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void checkValues(const SettingsValues &v)
{
    require(v.listNumber >= 0 && v.listNumber <= 98);
    for (const qint16 h : v.listHistory)
        require(h >= -1 && h <= 98);
    require(!v.fontSize || (*v.fontSize >= 6 && *v.fontSize <= 14));
    require(v.captureList >= 0 && v.captureList <= 99);
    require(v.listNames.size() == 99);
    for (const QString &name : v.listNames)
        require(!name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n')));
    const QRect place = Settings::clampedPlace(v);
    require(place.width() >= 0 && place.height() >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const SettingsValues values = Settings::parse(bytes);
    checkValues(values);

    const QByteArray complete = Settings::completeLines(bytes);
    require(complete.isEmpty() || complete.endsWith("\r\n"));
    require(!complete.contains('\0'));
    require(complete.size() <= bytes.size() + bytes.count('\n') + bytes.count('\r'));
    checkValues(Settings::parse(complete));
    // Read again, the complete lines are whole.
    require(Settings::completeLines(complete) == complete);
    (void)Settings::isDamaged(bytes);
    return 0;
}
