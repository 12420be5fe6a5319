/*
 * Paints the latest frame on black, or a placeholder while there is neither a frame nor an error
 * text. The setters only store their value and call update(), so several changes before the next
 * paint can share one repaint.
 */
#include "broadcaster/component/asset/VideoFrameDisplay.h"

#include "broadcaster/util/AppFonts.h"

#include <QPainter>

VideoFrameDisplay::VideoFrameDisplay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videoDisplay"));
    // Taps reach the player, which brings the phone's controls back.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VideoFrameDisplay::setFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void VideoFrameDisplay::setScaleMode(const QString &mode)
{
    m_scaleMode = mode;
    update();
}

void VideoFrameDisplay::setErrorText(const QString &text)
{
    m_errorText = text;
    update();
}

void VideoFrameDisplay::setTextPixelSize(int pixels)
{
    // Raised to at least 8, so a zero or negative size never reaches the font.
    m_textPixels = qMax(8, pixels);
    update();
}

void VideoFrameDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRect area = rect();
    if (!m_frame.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Any mode other than "letterbox" keeps the whole area as target and so stretches the
        // picture.
        QRect target = area;
        if (m_scaleMode == QLatin1String("letterbox")) {
            // A 1920 x 1080 frame in a 640 x 480 area scales to 640 x 360 and starts 60 pixels
            // down, leaving equal black bands above and below.
            const QSize fit = m_frame.size().scaled(area.size(), Qt::KeepAspectRatio);
            target = QRect(area.x() + (area.width() - fit.width()) / 2,
                           area.y() + (area.height() - fit.height()) / 2, fit.width(), fit.height());
        }
        p.drawImage(target, m_frame);
    } else if (m_errorText.isEmpty()) {
        // An audio file (or a video before its first picture): a quiet note in a ring.
        p.setRenderHint(QPainter::Antialiasing);
        // In a 640 x 480 area the ring is 120 across. Its top lies 0.75 of that above the middle,
        // so the ring's centre sits 30 pixels higher than the area's.
        const int side = qMin(area.width(), area.height()) / 4;
        const QRectF box(area.center().x() - side / 2.0, area.center().y() - side * 0.75, side, side);
        p.setPen(QPen(QColor(0x58, 0x6c, 0x7c), qMax(2, side / 16)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
        p.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, side * 0.55));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("\u266B"));
    }
    // Drawn last and not as an alternative to the frame: an error also shows over a picture that
    // is still held.
    if (!m_errorText.isEmpty()) {
        p.setPen(QColor(0xe6, 0xe6, 0xe6));
        p.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, m_textPixels));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_errorText);
    }
}
