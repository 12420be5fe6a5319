/*
 * Lays a message out as separate characters and lets each fly apart on its own. Every character is
 * a plain QObject that holds its state in dynamic properties, paired by index with a glyph image
 * drawn once in advance. The animations change the properties, the event filter turns each change
 * into a repaint, and paintEvent draws the glyphs from the current values. The end of each fade is
 * counted, and the last one hides and deletes the notice.
 */
#include "broadcaster/component/BadFlashNotice.h"

#include "platform/ui/UiAnimation.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

namespace {
// Gives a random value from low up to but not including high: for -2 and 2, a draw of 0.75 gives
// 1.
double between(double low, double high)
{
    return low + QRandomGenerator::global()->generateDouble() * (high - low);
}

// A box blur of the given radius, three times over, which comes close to a gaussian.
QImage blurred(const QImage &source, int radius)
{
    if (radius <= 0)
        return source;
    // Each of the three rounds spreads a pixel by up to radius, so the margin is three times that
    // on every side; a radius of 5 needs 15 pixels. A smaller margin would cut the blur off at the
    // edge.
    const int pad = radius * 3;
    QImage img(source.width() + 2 * pad, source.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(source.devicePixelRatio());
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        // The pad is counted in device pixels but the painter works in logical ones, hence the
        // division by the pixel ratio.
        p.drawImage(QPointF(pad / source.devicePixelRatio(), pad / source.devicePixelRatio()), source);
    }
    const int w = img.width();
    const int h = img.height();
    QList<quint32> line(qMax(w, h));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto px = [&](int i) -> QRgb & {
                return horizontal ? reinterpret_cast<QRgb *>(img.scanLine(o))[i]
                                  : reinterpret_cast<QRgb *>(img.scanLine(i))[o];
            };
            // The line is copied first because the results overwrite the image in place, while the
            // sliding window still has to subtract the original values.
            for (int i = 0; i < inner; ++i)
                line[i] = px(i);
            int sum[4] = {0, 0, 0, 0};
            const int span = 2 * radius + 1;
            // The sums hold the pixels from i - radius to i + radius, with one entering and one
            // leaving at each step. Starting before the line fills the window before the first
            // write: with radius 2, pixels 0 to 2 are in at i = 0, and at i = 3 pixel 5 enters and
            // pixel 0 leaves. The divisor stays 5 even at the ends, so places outside the line
            // count as transparent.
            for (int i = -radius - 1; i < inner; ++i) {
                const int add = i + radius;
                const int drop = i - radius - 1;
                if (add >= 0 && add < inner) {
                    const QRgb c = line[add];
                    sum[0] += qAlpha(c), sum[1] += qRed(c), sum[2] += qGreen(c), sum[3] += qBlue(c);
                }
                if (drop >= 0 && drop < inner) {
                    const QRgb c = line[drop];
                    sum[0] -= qAlpha(c), sum[1] -= qRed(c), sum[2] -= qGreen(c), sum[3] -= qBlue(c);
                }
                if (i >= 0)
                    px(i) = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    return img;
}
} // namespace

QString BadFlashNotice::message(const QString &userName)
{
    return userName + QStringLiteral(" joins from a bad flash player\n and will be muted permanently.");
}

BadFlashNotice *BadFlashNotice::display(QWidget *stage, const QString &userName, double scaleFactor)
{
    auto *notice = new BadFlashNotice(stage, message(userName), scaleFactor);
    notice->show();
    notice->raise();
    for (QObject *c : std::as_const(notice->m_characters))
        notice->animate(c);
    return notice;
}

BadFlashNotice::BadFlashNotice(QWidget *stage, const QString &text, double scaleFactor) : QWidget(stage)
{
    setObjectName(QStringLiteral("badFlashNotice"));
    // Over the whole stage, so characters flying out of the box are still drawn; taps go through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(stage->rect());
    m_fontSize = qRound(28 * scaleFactor);
    // On a stage of 1000 by 600 at scale 1 the box starts at (200, 300) and measures 800 by 100.
    m_box = QRect(qRound(stage->width() * 0.2), stage->height() / 2, qRound(stage->width() * 0.8),
                  qRound(100 * scaleFactor));
    layoutCharacters(text);
}

void BadFlashNotice::layoutCharacters(const QString &text)
{
    QFont f = font();
    f.setPixelSize(m_fontSize);
    f.setBold(true);
    const QFontMetrics fm(f);
    const qreal dpr = devicePixelRatioF();
    // The two lines as given, each broken between words where it is wider than the box.
    // The two lines as given, each broken between words where it is wider than the box (less a
    // margin at the stage's edge); a line starts at the box's left edge.
    const int room = m_box.width() - fm.averageCharWidth();
    QStringList lines;
    for (const QString &given : text.split(QLatin1Char('\n'))) {
        QString current;
        // Skipping empty parts drops the space after the line break in the message. A single word
        // wider than the room is not split; it gets a line to itself.
        for (const QString &word : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tried = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && fm.horizontalAdvance(tried) > room) {
                lines << current;
                current = word;
            } else {
                current = tried;
            }
        }
        lines << current;
    }
    // Wrapping can need more height than the box was given: four lines of 33 pixels raise 100 to
    // 132.
    m_box.setHeight(qMax(m_box.height(), fm.height() * int(lines.size())));
    for (int row = 0; row < lines.size(); ++row) {
        const QString &line = lines[row];
        for (qsizetype i = 0; i < line.size(); ++i) {
            // A surrogate pair is one character.
            const qsizetype n = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
            const QString ch = line.mid(i, n);
            // The position is the width of all the text before the character, so spaces count here
            // although they get no object below.
            const int x = fm.horizontalAdvance(line.left(i));
            i += n - 1;
            if (ch.trimmed().isEmpty())
                continue;
            // QObject declares none of these names except its object name, so setProperty creates
            // dynamic properties, and later changes send the DynamicPropertyChange that
            // eventFilter waits for. The filter is installed after the first values are set, so
            // those cause no repaints.
            auto *c = new QObject(this);
            c->setObjectName(QStringLiteral("character"));
            c->setProperty("text", ch);
            c->setProperty("x", double(x));
            c->setProperty("y", double(row * fm.height()));
            c->setProperty("scaleX", 1.0);
            c->setProperty("scaleY", 1.0);
            c->setProperty("rotation", 0.0);
            c->setProperty("blurX", 0.0);
            c->setProperty("blurY", 0.0);
            c->setProperty("alpha", 1.0);
            c->setProperty("visible", true);
            c->installEventFilter(this);
            // The two extra pixels leave one on each side of the character, matching the 1 at
            // which it is drawn.
            const QSize size(fm.horizontalAdvance(ch) + 2, fm.height());
            QImage glyph(size * dpr, QImage::Format_ARGB32_Premultiplied);
            glyph.setDevicePixelRatio(dpr);
            glyph.fill(Qt::transparent);
            QPainter p(&glyph);
            p.setFont(f);
            p.setPen(QColor::fromRgb(COLOR));
            p.drawText(QPointF(1, fm.ascent()), ch);
            p.end();
            // Both lists must grow together, since paintEvent finds a character's glyph by its
            // index.
            m_characters << c;
            m_glyphs << glyph;
        }
    }
}

// All the animations share one delay and length, so the end of the alpha one stands for the end of
// the character. A negative scale mirrors the glyph, and the two axes are drawn at random
// separately.
void BadFlashNotice::animate(QObject *c)
{
    const QEasingCurve in(QEasingCurve::InQuad);
    const double scale = between(-2, 2);
    const double scaleY = between(-2, 2);
    UiAnimation::animate(c, "x", between(-100, 550), ANIMATION_MS, STAY_MS, in);
    UiAnimation::animate(c, "y", between(-100, 250), ANIMATION_MS, STAY_MS, in);
    UiAnimation::animate(c, "scaleX", scale, ANIMATION_MS, STAY_MS, in);
    UiAnimation::animate(c, "scaleY", scaleY, ANIMATION_MS, STAY_MS, in);
    UiAnimation::animate(c, "rotation", between(-180, 180), ANIMATION_MS, STAY_MS, in);
    UiAnimation::animate(c, "blurX", 10, ANIMATION_MS, STAY_MS, in);
    UiAnimation::animate(c, "blurY", 10, ANIMATION_MS, STAY_MS, in);
    QPointer<QObject> guard(c);
    UiAnimation::animate(c, "alpha", 0, ANIMATION_MS, STAY_MS, in, [this, guard] {
        if (guard)
            characterDone(guard);
    });
}

void BadFlashNotice::characterDone(QObject *c)
{
    c->setProperty("visible", false);
    // Each character reports once, so the count reaches the list's size only at the last one.
    if (++m_done < m_characters.size())
        return;
    hide();
    emit finished();
    deleteLater();
}

bool BadFlashNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange)
        update();
    return QWidget::eventFilter(watched, event);
}

void BadFlashNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < m_characters.size(); ++i) {
        const QObject *c = m_characters[i];
        const double alpha = c->property("alpha").toDouble();
        if (!c->property("visible").toBool() || alpha <= 0)
            continue;
        const QImage &glyph = m_glyphs[i];
        // One radius serves both axes, taken from the larger value. A blur of 10 gives 5 at a
        // pixel ratio of 1 and 10 at a ratio of 2.
        const double blur = std::max(c->property("blurX").toDouble(), c->property("blurY").toDouble());
        const QImage shown = blurred(glyph, int(std::lround(blur / 2 * glyph.devicePixelRatio())));
        const QSizeF size = shown.deviceIndependentSize();
        const QSizeF glyphSize = glyph.deviceIndependentSize();
        p.save();
        // The origin moves to the middle of the glyph so that it turns and scales about its own
        // centre. The blurred image is larger by an equal margin all round, so drawing it at minus
        // half its size keeps that centre in place.
        p.translate(m_box.x() + c->property("x").toDouble() + glyphSize.width() / 2,
                    m_box.y() + c->property("y").toDouble() + glyphSize.height() / 2);
        p.rotate(c->property("rotation").toDouble());
        p.scale(c->property("scaleX").toDouble(), c->property("scaleY").toDouble());
        p.setOpacity(alpha);
        p.drawImage(QPointF(-size.width() / 2, -size.height() / 2), shown);
        p.restore();
    }
}
