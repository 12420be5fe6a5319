/*
 * Draws a mute button's plate and keeps a speaker symbol on it in step with the host. When the
 * host signals a change of muting or volume, readHost() turns both into one number and setVolume()
 * spreads it over four bars. paint() draws only the plate; the bars belong to the symbol, a
 * separate part laid over the whole button.
 */
#include "broadcaster/skin/asset/AssetMuteButtonSkin.h"

#include "broadcaster/component/asset/MuteButton.h"
#include "broadcaster/skin/asset/VolumeSymbol.h"

#include <QPainter>

AssetMuteButtonSkin::AssetMuteButtonSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    setTintEnabled(true);
    setMinimumSize(QSize(28, 22));
}

double AssetMuteButtonSkin::barAlpha(int i, double v)
{
    // Bar i covers the volumes from 0.25 * i to 0.25 * i + 0.25. A volume of 0.6 gives the bars 1,
    // 1, 0.4 and 0.
    const double b = 0.25 * i;
    if (v <= b)
        return 0;
    if (v >= b + 0.25)
        return 1;
    return (v - b) * 4;
}

void AssetMuteButtonSkin::attached()
{
    ButtonSkinBase::attached();
    // The symbol must exist before readHost(): setVolume() would store the value without it, and a
    // later call with the same value would return early.
    m_symbol = new VolumeSymbol(hostComponent());
    addPart(QStringLiteral("volumeSymbol"), m_symbol);
    // Creation complete: the host's values now, and whenever they change.
    readHost();
    if (auto *button = qobject_cast<MuteButton *>(hostComponent())) {
        // With this as the context object, Qt drops the connection when the skin is destroyed.
        connect(button, &MuteButton::mutedChanged, this, [this] { readHost(); });
        connect(button, &MuteButton::volumeCommitted, this, [this] { readHost(); });
    }
}

void AssetMuteButtonSkin::readHost()
{
    // Muting counts as volume 0 here while the host's own volume is left alone, so unmuting brings
    // the bars back. A host that is not a MuteButton changes nothing.
    if (auto *button = qobject_cast<MuteButton *>(hostComponent()))
        setVolume(button->muted() ? 0 : button->volume());
}

void AssetMuteButtonSkin::setVolume(double volume)
{
    // m_volume starts at 1, so a first reading of 1 also stops here and leaves the bars as the
    // symbol made them.
    if (volume == m_volume)
        return;
    m_volume = volume;
    ++m_barUpdates;
    if (m_symbol)
        for (int i = 0; i < 4; ++i)
            m_symbol->setBarAlpha(i, barAlpha(i, volume));
}

void AssetMuteButtonSkin::layout(const QRect &rect)
{
    ButtonSkinBase::layout(rect);
    if (m_symbol)
        m_symbol->setGeometry(rect);
}

void AssetMuteButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QString state = currentState();
    const bool over = state == QLatin1String("over");
    // Half a pixel of inset puts the one-pixel outline on whole pixels and inside the rectangle.
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    // The base.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2a, 0x2e, 0x33));
    painter.drawRoundedRect(r, 4, 4);
    if (state == QLatin1String("down")) {
        // Pressed: a darker top, a lit bottom, and their edges.
        painter.setBrush(QColor(0x1a, 0x1c, 0x1f));
        painter.drawRoundedRect(QRectF(r.x(), r.y(), r.width(), r.height() / 2), 4, 4);
        painter.setBrush(QColor(0x3a, 0x40, 0x47));
        painter.drawRoundedRect(QRectF(r.x(), r.center().y(), r.width(), r.height() / 2), 4, 4);
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawRect(QRectF(r.x() + 2, r.y() + 1, r.width() - 4, 1));
        painter.setBrush(QColor(255, 255, 255, 30));
        painter.drawRect(QRectF(r.x() + 2, r.bottom() - 2, r.width() - 4, 1));
    } else {
        // A highlight over the upper half and its stroke.
        QColor fill(0x4a, 0x50, 0x58);
        QColor stroke(0x60, 0x66, 0x6e);
        // All states but "down" come through here, and only "over" lets the base show through.
        if (over) {
            fill.setAlphaF(0.5);
            stroke.setAlphaF(0.5);
        }
        painter.setBrush(fill);
        painter.setPen(QPen(stroke, 1));
        painter.drawRoundedRect(QRectF(r.x(), r.y(), r.width(), r.height() / 2), 4, 4);
        QColor shade(0x22, 0x25, 0x29);
        QColor shadeStroke(0x18, 0x1a, 0x1d);
        if (over) {
            shade.setAlphaF(0.5);
            shadeStroke.setAlphaF(0.5);
        }
        painter.setBrush(shade);
        painter.setPen(QPen(shadeStroke, 1));
        painter.drawRoundedRect(QRectF(r.x(), r.center().y(), r.width(), r.height() / 2), 4, 4);
    }
    // The outline.
    painter.setBrush(Qt::NoBrush);
    // Drawn last, so the halves' fills and strokes cannot cover the outline.
    painter.setPen(QPen(QColor(0, 0, 0, 180), 1));
    painter.drawRoundedRect(r, 4, 4);
}
