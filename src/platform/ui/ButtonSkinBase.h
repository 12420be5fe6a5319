#pragma once

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableComponent.h"

#include <QColor>

class QLabel;

// The base of button skins: a caption part "labelDisplay" and an icon part "iconDisplay" that the
// button fills, the push-button states ("up", "over", "down", "disabled") or, for toggle buttons
// and check boxes, all eight, with the whole skin at alpha 0.5 in the disabled states unless a
// skin says otherwise. A skin may switch the chrome-colour tint on (Skin): the caption and the
// icon, separate widgets, are never tinted.
class ButtonSkinBase : public Skin
{
    Q_OBJECT
public:
    enum class States
    {
        Push,
        Toggle
    };

    explicit ButtonSkinBase(States states = States::Push, QObject *parent = nullptr);

    QLabel *labelDisplay() const;
    QLabel *iconDisplay() const;

    static const QStringList &pushStates() { return pushButtonStates(); }
    static const QStringList &toggleStates() { return toggleButtonStates(); }

    // The corner radius the skin's rectangles take: the layout's own until the host's
    // "cornerRadius" style brings a value other than the one remembered (2 at creation).
    qreal cornerRadius() const { return m_cornerRadius; }
    qreal rememberedCornerRadius() const { return m_rememberedRadius; }

protected:
    void attached() override;
    void styleChanged(const QString &name) override;
    void layout(const QRect &rect) override;

    // Sets the opacity of a state (for example 1 for a "disabled" that does not dim).
    void setStateOpacity(const QString &state, qreal opacity) { addState(state, opacity); }
    // Whether this skin gets a caption and an icon part (default true for both).
    void setHasIcon(bool on) { m_hasIcon = on; }
    void setHasLabel(bool on) { m_hasLabel = on; }

    // The host's "cornerRadius" style; 2 when unset.
    qreal cornerRadiusStyle() const;
    // The radius of the layout, before any style value arrives.
    void setLayoutCornerRadius(qreal r) { m_cornerRadius = r; }
    // Reads the style on a redraw; true when a new value reached cornerRadius().
    bool updateCornerRadius();

private:
    bool m_hasIcon = true;
    bool m_hasLabel = true;
    qreal m_rememberedRadius = 2;
    qreal m_cornerRadius = 2;
};
