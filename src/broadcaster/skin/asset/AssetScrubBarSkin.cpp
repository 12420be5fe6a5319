/*
 * Builds the scrub bar from four stacked children and positions them from the host's loaded, value
 * and duration figures. attached() creates the children, and layout() derives every position from
 * trackRect(), so the ranges and the thumb share one scale. The two ranges are plain widgets
 * coloured by style sheets, which colourRanges() rebuilds when the chrome colour changes.
 */
#include "broadcaster/skin/asset/AssetScrubBarSkin.h"

#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/ScrubBarDataTip.h"
#include "broadcaster/skin/asset/AssetScrubBarThumbSkin.h"
#include "broadcaster/skin/asset/AssetScrubBarTrackSkin.h"
#include "platform/ui/SkinnableButton.h"

#include <algorithm>

AssetScrubBarSkin::AssetScrubBarSkin(QObject *parent) : Skin(parent)
{
    addStates({QStringLiteral("normal"), QStringLiteral("disabled")});
    setTintEnabled(true);
    setMinimumSize(QSize(60, 14));
}

void AssetScrubBarSkin::attached()
{
    SkinnableComponent *host = hostComponent();
    // Creation order sets the stacking: track, loaded range, played part, then the thumb on top.
    m_track = new SkinnableButton(SkinnableButton::Kind::PushButton, host);
    m_track->setObjectName(QStringLiteral("track"));
    m_track->setSkin(new AssetScrubBarTrackSkin);
    m_loaded = new QWidget(host);
    m_loaded->setObjectName(QStringLiteral("loadedRangeArea"));
    m_played = new QWidget(host);
    m_played->setObjectName(QStringLiteral("playedArea"));
    m_thumb = new SkinnableButton(SkinnableButton::Kind::PushButton, host);
    m_thumb->setObjectName(QStringLiteral("thumb"));
    m_thumb->setSkin(new AssetScrubBarThumbSkin);
    // The bar itself follows the pointer.
    for (QWidget *w : {static_cast<QWidget *>(m_track), m_loaded.data(), m_played.data(),
                       static_cast<QWidget *>(m_thumb)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
    }
    // These plain widgets draw nothing themselves; the attribute has Qt paint their style sheet
    // background.
    for (QWidget *w : {m_loaded.data(), m_played.data()})
        w->setAttribute(Qt::WA_StyledBackground);
    colourRanges();
    addPart(QStringLiteral("track"), m_track);
    addPart(QStringLiteral("loadedRangeArea"), m_loaded);
    addPart(QStringLiteral("playedArea"), m_played);
    addPart(QStringLiteral("thumb"), m_thumb);
    if (auto *bar = qobject_cast<ScrubBar *>(host))
        bar->setDataTipFactory([](QWidget *parent) {
            auto *tip = new ScrubBarDataTip(parent);
            tip->setMinimumSize(40, 24);
            return tip;
        });
}

void AssetScrubBarSkin::styleChanged(const QString &name)
{
    // The tint is baked into the style sheets as a fixed colour, so a new chrome colour takes
    // effect on the ranges only once they are rebuilt.
    if (name == QLatin1String("chromeColor"))
        colourRanges();
}

void AssetScrubBarSkin::colourRanges()
{
    const auto sheet = [](const QString &name, const QColor &c, int radius) {
        // The rule selects by object name, so the names passed below must match those set in
        // attached().
        return QStringLiteral("#%1 { background: rgba(%2,%3,%4,%5); border-radius: %6px; }")
            .arg(name)
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(c.alpha())
            .arg(radius);
    };
    const int radius = trackHeight() / 2;
    // A style change may arrive before attached() has made the ranges, hence the null checks.
    if (m_loaded)
        m_loaded->setStyleSheet(sheet(QStringLiteral("loadedRangeArea"), tinted(loadedColor()), radius));
    if (m_played)
        m_played->setStyleSheet(sheet(QStringLiteral("playedArea"), tinted(playedColor()), radius));
}

QRect AssetScrubBarSkin::trackRect(const QRect &rect) const
{
    const int h = trackHeight();
    // The inset leaves room for the thumb to overhang at both ends. In a 60 x 14 bar with a track
    // height of 8 it is 6, which gives a track at (6, 3) of 48 x 8; the 10-wide thumb then spans x
    // = 1 to 11 at the start and 49 to 59 at the end.
    const int inset = h / 2 + 2;
    return QRect(rect.left() + inset, rect.top() + (rect.height() - h) / 2,
                 std::max(0, rect.width() - 2 * inset), h);
}

void AssetScrubBarSkin::layout(const QRect &rect)
{
    auto *bar = qobject_cast<ScrubBar *>(hostComponent());
    const QRect t = trackRect(rect);
    if (m_track)
        m_track->setGeometry(t);
    const double loaded = bar ? bar->loaded() : 0;
    // An unknown or zero duration counts as nothing played, which also avoids dividing by zero; a
    // value past the end is held at 1.
    const double played =
        bar && bar->duration() > 0 ? std::clamp(bar->value() / bar->duration(), 0.0, 1.0) : 0;
    if (m_loaded) {
        m_loaded->setGeometry(t.x(), t.y(), int(t.width() * loaded), t.height());
        m_loaded->setVisible(loaded > 0);
    }
    if (m_played) {
        // The played part is never narrower than it is high, so its rounded ends keep their shape:
        // at 5 % of a 48-wide track it is 8 wide, not 2. With nothing played it is hidden instead.
        m_played->setGeometry(t.x(), t.y(), std::max(t.height(), int(t.width() * played)), t.height());
        m_played->setVisible(played > 0);
    }
    if (m_thumb) {
        const int side = std::max(10, rect.height() - 6);
        // The thumb is centred on the true played position, without that minimum: halfway along
        // the 48-wide track x is 6 + 24 = 30, and a 10-wide thumb starts at 25.
        const int x = t.x() + int(t.width() * played);
        m_thumb->setGeometry(x - side / 2, rect.top() + (rect.height() - side) / 2, side, side);
    }
}
