#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The phone or tablet that the app emulates: its screen in pixels and its density. Layouts are
// authored at 240 dpi; the whole UI is scaled by dpi/240 through Qt's scale factor, which must be
// set before the QApplication exists:
//
//     int main(int argc, char *argv[])
//     {
//         DeviceProfile::applyBeforeApplication(argc, argv); // reads --device, sets QT_SCALE_FACTOR
//         QApplication app(argc, argv);
//         ...
//         window.resize(DeviceProfile::current().logicalSize()); // the device's pixel size on screen
//
// Every size the app measures as "the screen" is current()'s, not the desktop's.
struct DeviceProfile
{
    int width = 480;
    int height = 800;
    int dpi = 240;
    QString name = QStringLiteral("phone");
    // The emulated soft keyboard's height in device pixels; -1 takes two fifths of the screen's
    // height, 0 means the device shows none.
    int softKeyboardHeight = -1;

    // "phone" (480x800@240), "tablet" (1280x800@160) or "WxH@DPI"; nothing for anything else.
    static std::optional<DeviceProfile> parse(const QString &spec);

    // Reads "--device SPEC" or "--device=SPEC" from the raw arguments, makes it current and sets
    // QT_SCALE_FACTOR. Returns false (leaving the phone profile current) when the spec is unusable;
    // CommandLine reports the error.
    static bool applyBeforeApplication(int argc, char **argv);

    static DeviceProfile current();
    static void setCurrent(const DeviceProfile &profile);

    qreal scaleFactor() const { return dpi / 240.0; }
    // The window size in layout units that covers width x height device pixels.
    QSize logicalSize() const;
    QSize pixelSize() const { return QSize(width, height); }
    // The soft keyboard's height in layout units (device pixels over the dpi scale).
    int softKeyboardArea() const
    {
        const int px = softKeyboardHeight < 0 ? height * 2 / 5 : softKeyboardHeight;
        return int(px / scaleFactor());
    }

    bool operator==(const DeviceProfile &o) const
    {
        return width == o.width && height == o.height && dpi == o.dpi;
    }
};
