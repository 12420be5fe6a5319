#include "broadcaster/android/views/LoginView.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"

#include <QPainter>

LoginView::LoginView(QWidget *parent) : View(parent)
{
    setActionBarVisible(false);
}

void LoginView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool portrait = height() > width();
    const AssetImage &background = portrait ? AssetConstants::IMAGE_BLUEBLUR_BACKGROUND_PHONE()
                                            : AssetConstants::IMAGE_BLUEBLUR_BACKGROUND();
    painter.drawPixmap(rect(), background.pixmap(size(), Qt::KeepAspectRatioByExpanding));

    const double scale = ApplicationCache::scaleFactor();
    const AssetImage &logo = AssetConstants::IMAGE_LOGO();
    const QSize logoBox(qMin(width() * 6 / 10, qRound(logo.width() * scale)),
                        qMin(height() * 4 / 10, qRound(logo.height() * scale)));
    const QPixmap logoPixmap = logo.pixmap(logoBox, Qt::KeepAspectRatio);
    const QSize drawn = logoPixmap.deviceIndependentSize().toSize();
    const int top = height() / 6;
    painter.drawPixmap(QRect(QPoint((width() - drawn.width()) / 2, top), drawn), logoPixmap);

    painter.setPen(QColor(0xE8, 0xEE, 0xF3));
    painter.setFont(AppFonts::font(AppFonts::OSWALD_BOLD, 30 * scale));
    const QRect title(0, top + drawn.height() + qRound(16 * scale), width(), qRound(44 * scale));
    painter.drawText(title, Qt::AlignCenter, QStringLiteral("KERLO BROADCASTER"));
    painter.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, 18 * scale));
    painter.drawText(title.translated(0, title.height()), Qt::AlignCenter,
                     QStringLiteral("Live broadcasts on the go"));
}
