/*
 * Turns a dotted level into its number: "3.1" gives 31 and "4" gives 40, while "2.x" and "7.0"
 * fall back to 21.
 */
#include "platform/media/H264VideoStreamSettings.h"

#include <QStringList>

int H264VideoStreamSettings::levelIdc() const
{
    const QStringList parts = m_level.split(QLatin1Char('.'));
    bool okMajor = false;
    bool okMinor = true;
    const int major = parts.value(0).toInt(&okMajor);
    const int minor = parts.size() > 1 ? parts[1].toInt(&okMinor) : 0;
    if (!okMajor || !okMinor || major < 1 || major > 6 || minor < 0 || minor > 3)
        return 21;
    return major * 10 + minor;
}
