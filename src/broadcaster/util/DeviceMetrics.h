#pragma once

#include <QString>

// What the screens need to know about the device, in one place: its class, the app's scale factor,
// the view state name that goes with both, and sizes scaled by that factor. Layout sizes are
// authored at 240 dpi; the platform scales them to the device and the scale factor comes on top.
class DeviceMetrics
{
public:
    static inline const QString PHONE = QStringLiteral("phone");
    static inline const QString PHONE480 = QStringLiteral("phone480");
    static inline const QString TABLET = QStringLiteral("tablet");

    DeviceMetrics(const QString &deviceType, double scaleFactor);

    // The device class of the configuration record and the scale factor of the application-wide
    // state, read now (a phone with scale factor 1 when there is no configuration).
    static DeviceMetrics current();

    // The class and scale factor of a screen of width x height pixels at dpi: a tablet when the
    // diagonal, rounded to hundredths of an inch, is at least 5.5; only a phone of exactly 480 or
    // 640 dpi gets a scale factor other than 1.
    static DeviceMetrics classify(int width, int height, int dpi);

    QString deviceType() const { return m_deviceType; }
    double scaleFactor() const { return m_scaleFactor; }
    bool isTablet() const;
    bool isPhone() const { return !isTablet(); }
    // "tablet" on a tablet, "phone480" on a phone of scale factor 1.5, else "phone".
    QString stateName() const;

    // A layout size times the scale factor.
    double scaled(double size) const { return size * m_scaleFactor; }
    int scaledInt(double size) const;
    // A font's pixel size times the scale factor, as every control scales its texts.
    double fontSize(double size) const { return size * m_scaleFactor; }

private:
    QString m_deviceType;
    double m_scaleFactor;
};
