/*
 * Draws a moving test picture at the asked rate and emits it as a camera frame. startCapture()
 * sends the first frame at once through tick(), which then arms a single-shot timer for the next.
 * The pictures can carry the wall clock time as a grid of black and white blocks, which
 * readCaptureStamp() reads back. Drawing and reading share the constants and stampBlock(), so both
 * must change together.
 */
#include "platform/media/SyntheticCamera.h"

#include "platform/media/MediaClock.h"

#include <QDateTime>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Shared by all synthetic cameras in the process.
bool g_stamp = false;

// 24 bits of milliseconds wrap after 16777216 ms, about 4.7 hours, so stamps must be compared
// modulo that span.
constexpr int kStampBits = 24;
constexpr int kCheckBits = 8;
constexpr int kPerRow = 8;

int stampBlock(const QImage &img)
{
    // Depends on the picture size alone, so the reader finds the same grid in a uniformly scaled
    // copy: 30 pixels at 640x480, 15 at 320x240.
    return std::max(6, std::min(img.width(), img.height()) / 16);
}
} // namespace

SyntheticCamera::SyntheticCamera(const QString &name, int index, const QString &position)
    : Camera(name, index, position)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SyntheticCamera::tick);
}

void SyntheticCamera::setCaptureStampEnabled(bool on)
{
    g_stamp = on;
}

bool SyntheticCamera::captureStampEnabled()
{
    return g_stamp;
}

void SyntheticCamera::startCapture()
{
    m_since.start();
    // Frame numbers run on across restarts; this offset makes the deadlines count from the present
    // start.
    m_startFrame = m_frame;
    tick();
}

void SyntheticCamera::stopCapture()
{
    m_timer.stop();
}

void SyntheticCamera::tick()
{
    const qint64 now = MediaClock::nowMs();
    emit frameCaptured(renderFrame(m_frame, MediaClock::wallMs()), now);
    ++m_frame;
    // A receiver of frameCaptured may have stopped the capture, and then the timer must stay off.
    // On the first frame this also needs isCapturing() to be true already while startCapture()
    // runs.
    if (isCapturing())
        scheduleNext();
}

void SyntheticCamera::scheduleNext()
{
    // Deadlines from the start, so the rate does not drift with timer jitter.
    const qint64 due = (m_frame - m_startFrame) * 1000 / fps();
    // A late frame gets a delay of 0, so the camera catches up instead of falling behind.
    m_timer.start(int(std::max<qint64>(0, due - m_since.elapsed())));
}

QImage SyntheticCamera::renderFrame(qint64 n, qint64 wallMs) const
{
    const int w = width();
    const int h = height();
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    // Vertical colour bars scrolling sideways.
    static const QRgb bars[] = {0xffc0c0c0, 0xffc0c000, 0xff00c0c0, 0xff00c000,
                                0xffc000c0, 0xffc00000, 0xff0000c0, 0xff202020};
    const int barW = std::max(1, w / 8);
    const int shift = int((n * 2) % (barW * 8));
    // Starting one full pattern to the left keeps the left edge covered at any shift. At width 640
    // the bars are 80 wide and shift stays below 640.
    for (int x = -barW * 8; x < w + barW; x += barW) {
        const int i = ((x + barW * 8) / barW) % 8;
        p.fillRect(x + shift, 0, barW, h, QColor::fromRgb(bars[i]));
    }
    // A white square bouncing across, so motion is plain to see.
    const int side = std::max(4, std::min(w, h) / 6);
    const int span = std::max(1, w - side);
    const int pos = int(n * 3 % (2 * span));
    // The second half of the cycle runs backwards. At 640x480 the span is 560: frame 200 gives pos
    // 600, so the square stands at 1120 - 600 = 520.
    const int bx = pos < span ? pos : 2 * span - pos;
    p.fillRect(bx, h - side - 2, side, side, Qt::white);

    QFont f = p.font();
    f.setPixelSize(std::max(8, h / 12));
    p.setFont(f);
    const QRect band(0, h / 2 - f.pixelSize() * 2, w, f.pixelSize() * 4);
    p.fillRect(band, QColor(0, 0, 0, 160));
    p.setPen(Qt::white);
    const QString time = QDateTime::fromMSecsSinceEpoch(wallMs).toString(QStringLiteral("HH:mm:ss.zzz"));
    p.drawText(band, Qt::AlignCenter, QStringLiteral("%1\n%2\n#%3").arg(name(), time).arg(n));

    // Drawn last because it can overlap the text band: at 640x480 the stamp reaches down to 180
    // and the band begins at 160.
    if (g_stamp) {
        const int b = stampBlock(img);
        const quint32 v = quint32(wallMs) & ((1u << kStampBits) - 1);
        // The three bytes are XORed and inverted: 0x010203 gives 0 and so a check of 0xff. The
        // inversion makes an all-black or all-white area fail the check.
        const quint32 check = ~(v ^ (v >> 8) ^ (v >> 16)) & 0xff;
        const quint32 word = v | (check << kStampBits);
        p.fillRect(0, 0, b * (kPerRow + 2), b * ((kStampBits + kCheckBits) / kPerRow + 2), Qt::gray);
        for (int i = 0; i < kStampBits + kCheckBits; ++i) {
            const bool one = (word >> i) & 1u;
            p.fillRect(b + (i % kPerRow) * b, b + (i / kPerRow) * b, b, b, one ? Qt::white : Qt::black);
        }
    }
    return img;
}

quint32 SyntheticCamera::readCaptureStamp(const QImage &image, bool *ok)
{
    *ok = false;
    if (image.isNull())
        return 0;
    const int b = stampBlock(image);
    // The whole grid with its border must fit, which also keeps the pixel reads below inside the
    // picture.
    if (b * (kPerRow + 2) > image.width() || b * ((kStampBits + kCheckBits) / kPerRow + 2) > image.height())
        return 0;
    quint32 word = 0;
    for (int i = 0; i < kStampBits + kCheckBits; ++i) {
        // Samples the centre of each block, away from edges blurred by scaling or compression.
        const int x = b + (i % kPerRow) * b + b / 2;
        const int y = b + (i / kPerRow) * b + b / 2;
        if (qGray(image.pixel(x, y)) > 128)
            word |= 1u << i;
    }
    const quint32 v = word & ((1u << kStampBits) - 1);
    const quint32 check = (word >> kStampBits) & 0xff;
    if (check != (~(v ^ (v >> 8) ^ (v >> 16)) & 0xff))
        return 0;
    *ok = true;
    // A stamp of 0 is valid too, so callers must look at ok to tell it from a failure.
    return v;
}
