/*
 * Assembles a scroll bar from four push buttons, whose skins come from the factories given to the
 * constructor. attached() makes the buttons and registers them by name, and the accessors look
 * them up again by that name. layout() places the arrows and the track, then leaves the thumb to
 * the host bar; stateChanged() shows or hides the thumb and switches the arrows.
 */
#include "broadcaster/skin/asset/AssetScrollBarSkinBase.h"

#include "platform/ui/ScrollBar.h"
#include "platform/ui/SkinnableButton.h"

AssetScrollBarSkinBase::AssetScrollBarSkinBase(Qt::Orientation orientation, PartSkin track, PartSkin thumb,
                                               PartSkin decrement, PartSkin increment, QObject *parent)
    : Skin(parent), m_orientation(orientation), m_track(std::move(track)), m_thumb(std::move(thumb)),
      m_decrement(std::move(decrement)), m_increment(std::move(increment))
{
    addState(ScrollBar::STATE_NORMAL);
    addState(ScrollBar::STATE_DISABLED, 0.5);
    addState(ScrollBar::STATE_INACTIVE, 0.5);
    setMinimumSize(orientation == Qt::Vertical ? QSize(15, 35) : QSize(35, 15));
}

void AssetScrollBarSkinBase::attached()
{
    setTintEnabled(true);
    // The order matters: a later sibling is stacked above an earlier one, so the thumb, made last,
    // lies over the track.
    const QList<QPair<QString, PartSkin>> parts{{QStringLiteral("track"), m_track},
                                                {QStringLiteral("decrementButton"), m_decrement},
                                                {QStringLiteral("incrementButton"), m_increment},
                                                {QStringLiteral("thumb"), m_thumb}};
    for (const auto &[name, make] : parts) {
        auto *b = new SkinnableButton(SkinnableButton::Kind::PushButton, hostComponent());
        b->setObjectName(name);
        // Clicking a part must not move the keyboard focus to it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSkin(make());
        addPart(name, b);
    }
}

SkinnableButton *AssetScrollBarSkinBase::button(const QString &name) const
{
    return qobject_cast<SkinnableButton *>(part(name));
}

SkinnableButton *AssetScrollBarSkinBase::track() const
{
    return button(QStringLiteral("track"));
}

SkinnableButton *AssetScrollBarSkinBase::thumb() const
{
    return button(QStringLiteral("thumb"));
}

SkinnableButton *AssetScrollBarSkinBase::decrementButton() const
{
    return button(QStringLiteral("decrementButton"));
}

SkinnableButton *AssetScrollBarSkinBase::incrementButton() const
{
    return button(QStringLiteral("incrementButton"));
}

void AssetScrollBarSkinBase::layout(const QRect &rect)
{
    SkinnableButton *dec = decrementButton();
    SkinnableButton *inc = incrementButton();
    SkinnableButton *tr = track();
    // Nothing can be placed until attached() has made the parts.
    if (!dec || !inc || !tr)
        return;
    const bool vertical = m_orientation == Qt::Vertical;
    const int thickness = vertical ? rect.width() : rect.height();
    const int length = vertical ? rect.height() : rect.width();
    // The arrows are square until the bar gets short, then each takes a third of the length. At 15
    // x 100 they are 15 long and the track 70; at the minimum of 15 x 35 they are 11 and the track
    // 13.
    const int arrow = qMin(thickness, length / 3);
    if (vertical) {
        dec->setGeometry(rect.x(), rect.y(), thickness, arrow);
        // QRect::bottom() is the last row inside the rectangle, so + 1 gives the true edge;
        // right() below works the same way.
        inc->setGeometry(rect.x(), rect.bottom() + 1 - arrow, thickness, arrow);
        tr->setGeometry(rect.x(), rect.y() + arrow, thickness, length - 2 * arrow);
    } else {
        dec->setGeometry(rect.x(), rect.y(), arrow, thickness);
        inc->setGeometry(rect.right() + 1 - arrow, rect.y(), arrow, thickness);
        tr->setGeometry(rect.x() + arrow, rect.y(), length - 2 * arrow, thickness);
    }
    // Called last, when the track already has its new geometry.
    if (auto *bar = qobject_cast<ScrollBar *>(hostComponent()))
        bar->placeThumb();
}

void AssetScrollBarSkinBase::stateChanged(const QString &from, const QString &to)
{
    Skin::stateChanged(from, to);
    const bool inactive = to == ScrollBar::STATE_INACTIVE;
    // Each part is set on every change, not only on entering "inactive", so leaving that state
    // brings the thumb and arrows back. "disabled" does not hide the thumb.
    if (SkinnableButton *t = thumb())
        t->setVisible(!inactive);
    if (SkinnableButton *d = decrementButton())
        d->setEnabled(!inactive);
    if (SkinnableButton *i = incrementButton())
        i->setEnabled(!inactive);
}
