#include "broadcaster/util/SplashPicture.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "platform/runtime/DeviceProfile.h"

#include <QPainter>

QPixmap SplashPicture::render(const DeviceProfile &profile, bool downscaled)
{
    const qreal ratio = downscaled ? 1.0 : profile.scaleFactor();
    const QSize pixels = profile.pixelSize();
    const AssetImage &background = profile.height > profile.width
                                       ? AssetConstants::IMAGE_BLUEBLUR_BACKGROUND_PHONE()
                                       : AssetConstants::IMAGE_BLUEBLUR_BACKGROUND();
    QPixmap picture(pixels);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn once: the app's screens never ask for these sizes, so a cached copy would stay for nothing.
    painter.drawPixmap(picture.rect(), background.pixmapOnce(pixels, Qt::IgnoreAspectRatio));
    // The blue ground is dark: the logo drawn for dark ground, as on the login screen.
    const QPixmap logo = AssetConstants::IMAGE_LOGO_DARK().pixmapOnce(
        QSize(pixels.width() / 2, pixels.height() / 3), Qt::KeepAspectRatio);
    const QSizeF logoSize = logo.deviceIndependentSize();
    painter.drawPixmap(
        QRectF(QPointF((pixels.width() - logoSize.width()) / 2, (pixels.height() - logoSize.height()) / 2),
               logoSize),
        logo, QRectF(logo.rect()));
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return picture;
}
