#pragma once

#include "platform/ui/ButtonSkinBase.h"

#include "broadcaster/skin/asset/VolumeSymbol.h"
#include <QPointer>

// The volume bar's mute button: a dark base, the state's highlight rectangles and, on top, the
// speaker with four bars that show the volume a quarter each (none while muted). Tint on, the
// symbol exempt; "over" halves two fills and two strokes, "disabled" the whole skin.
class AssetMuteButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetMuteButtonSkin(QObject *parent = nullptr);

    // The volume the bars show; writing the value it holds does nothing.
    double volume() const { return m_volume; }
    void setVolume(double volume);
    // Alpha of bar i (0 lowest to 3) for volume v: 0 up to the quarter's start, 1 from its end.
    static double barAlpha(int i, double v);
    VolumeSymbol *volumeSymbol() const { return m_symbol; }
    // How often the bars were redrawn for a new volume.
    int barUpdates() const { return m_barUpdates; }

    void paint(QPainter &painter, const QRect &rect) override;

protected:
    void attached() override;
    void layout(const QRect &rect) override;

private:
    void readHost();

    double m_volume = 1;
    int m_barUpdates = 0;
    QPointer<VolumeSymbol> m_symbol;
};
