#pragma once

#include "platform/ui/Skin.h"

#include <functional>

class SkinnableButton;

// The app's scroll bar skins: the four push-button parts "track", "thumb", "decrementButton" and
// "incrementButton", each in its own part skin (so the bar's tint leaves them alone), the arrows
// square at the two ends and the track between. "disabled" dims the whole bar; "inactive"
// (nothing to scroll) dims it too, hides the thumb and disables both arrows.
class AssetScrollBarSkinBase : public Skin
{
    Q_OBJECT
public:
    using PartSkin = std::function<Skin *()>;

    SkinnableButton *track() const;
    SkinnableButton *thumb() const;
    SkinnableButton *decrementButton() const;
    SkinnableButton *incrementButton() const;

    void layout(const QRect &rect) override;

protected:
    AssetScrollBarSkinBase(Qt::Orientation orientation, PartSkin track, PartSkin thumb, PartSkin decrement,
                           PartSkin increment, QObject *parent);
    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;

private:
    SkinnableButton *button(const QString &name) const;

    Qt::Orientation m_orientation;
    PartSkin m_track;
    PartSkin m_thumb;
    PartSkin m_decrement;
    PartSkin m_increment;
};
