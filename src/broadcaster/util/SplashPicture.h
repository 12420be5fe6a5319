#pragma once

#include <QPixmap>

struct DeviceProfile;

// The picture shown while the app starts: the blurred blue background stretched over the whole
// screen with the logo drawn for dark ground in its middle, at the device's pixels.
class SplashPicture
{
public:
    // downscaled: the window is shown scaled down (DeviceWindow), so the picture keeps a ratio of 1.
    static QPixmap render(const DeviceProfile &profile, bool downscaled);
};
