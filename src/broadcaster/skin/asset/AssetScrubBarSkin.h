#pragma once

#include "platform/ui/Skin.h"

#include "platform/ui/SkinnableButton.h"
#include <QPointer>

// The player's scrub bar: the track at the back, the loaded range and the played part over it,
// the thumb in front; at least 60 x 14. Its data tip factory makes a value renderer at least
// 40 x 24 that stands 34 above the bar. "disabled": the whole skin at 0.5. Tint on; the track
// and thumb keep their own colours.
class AssetScrubBarSkin : public Skin
{
    Q_OBJECT
public:
    explicit AssetScrubBarSkin(QObject *parent = nullptr);

    SkinnableButton *track() const { return m_track; }
    SkinnableButton *thumb() const { return m_thumb; }
    QWidget *loadedRangeArea() const { return m_loaded; }
    QWidget *playedArea() const { return m_played; }
    static constexpr int DATA_TIP_Y = -34;

    void layout(const QRect &rect) override;
    // The track's span along the bar, for the host's pointer arithmetic.
    QRect trackRect(const QRect &rect) const;

protected:
    void attached() override;
    void styleChanged(const QString &name) override;
    // The colours of the two ranges (before the tint).
    virtual QColor loadedColor() const { return QColor(0x5a, 0x5a, 0x5a); }
    virtual QColor playedColor() const { return QColor(0x6d, 0x97, 0xb8); }
    virtual int trackHeight() const { return 8; }

private:
    void colourRanges();

    QPointer<SkinnableButton> m_track;
    QPointer<SkinnableButton> m_thumb;
    QPointer<QWidget> m_loaded;
    QPointer<QWidget> m_played;
};
