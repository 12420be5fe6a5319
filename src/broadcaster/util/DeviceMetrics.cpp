/*
 * Pairs a device class with a scale factor and derives state names and sizes from the two.
 * classify() works them out from a screen's measurements, while current() takes them from the
 * application-wide state.
 */
#include "broadcaster/util/DeviceMetrics.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/ApplicationCache.h"

#include <QtMath>

DeviceMetrics::DeviceMetrics(const QString &deviceType, double scaleFactor)
    : m_deviceType(deviceType), m_scaleFactor(scaleFactor)
{
}

DeviceMetrics DeviceMetrics::current()
{
    const BroadcasterConfig *config = ApplicationCache::configuration();
    return DeviceMetrics(config ? config->deviceType() : AppConstants::DEVICE_TYPE_PHONE,
                         ApplicationCache::scaleFactor());
}

DeviceMetrics DeviceMetrics::classify(int width, int height, int dpi)
{
    // A density of zero or less gives no size in inches, so the screen counts as an unscaled
    // phone.
    if (dpi <= 0)
        return DeviceMetrics(AppConstants::DEVICE_TYPE_PHONE, 1);
    // The diagonal rounded to hundredths of an inch (halves upwards) is at least 5.50 exactly
    // when 100 * diagonal >= 549.5, that is (1099 * dpi)^2 <= 40000 * (width^2 + height^2):
    // whole numbers, so no rounding error decides the class at the border.
    const qint64 w = width;
    const qint64 h = height;
    // 1080 x 1920 at 480 dpi: 527520^2 is about 278 billion, above 40000 * 4852800, about 194
    // billion, so it is a phone. Such products overflow an int, hence the 64-bit operands.
    const qint64 border = 1099LL * dpi;
    if (border * border <= 40000LL * (w * w + h * h))
        return DeviceMetrics(AppConstants::DEVICE_TYPE_TABLET, 1);
    if (dpi == 480)
        return DeviceMetrics(AppConstants::DEVICE_TYPE_PHONE, AppConstants::SCALE_FACTOR_DPI480);
    if (dpi == 640)
        return DeviceMetrics(AppConstants::DEVICE_TYPE_PHONE, AppConstants::SCALE_FACTOR_DPI640);
    return DeviceMetrics(AppConstants::DEVICE_TYPE_PHONE, 1);
}

bool DeviceMetrics::isTablet() const
{
    return m_deviceType == AppConstants::DEVICE_TYPE_TABLET;
}

QString DeviceMetrics::stateName() const
{
    if (isTablet())
        return TABLET;
    // The comparison is exact: a factor merely close to the constant gives the plain phone state.
    return m_scaleFactor == AppConstants::SCALE_FACTOR_DPI480 ? PHONE480 : PHONE;
}

int DeviceMetrics::scaledInt(double size) const
{
    return qRound(size * m_scaleFactor);
}
