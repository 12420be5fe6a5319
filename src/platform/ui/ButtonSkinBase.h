#pragma once

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableComponent.h"

#include <QColor>

class QLabel;

// The base of button skins: a caption part "labelDisplay" and an icon part "iconDisplay" that the
// button fills, the push-button states ("up", "over", "down", "disabled") or, for toggle buttons
// and check boxes, all eight, and the chrome-colour tint. With the tint on, the skin's own drawing
// is shifted by the host's "chromeColor" against the default 0xCCCCCC; the caption and the icon
// are never tinted.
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

    bool isTintEnabled() const { return m_tint; }

    QLabel *labelDisplay() const;
    QLabel *iconDisplay() const;

    static const QStringList &pushStates();
    static const QStringList &toggleStates();

    // A colour shifted by the tint (unchanged while the tint is off or the chrome colour is the default).
    QColor tinted(const QColor &color) const;

protected:
    void attached() override;
    void styleChanged(const QString &name) override;
    void layout(const QRect &rect) override;

    // Skins call this as their initialisation completes.
    void setTintEnabled(bool on) { m_tint = on; }
    // Sets the opacity of a state (for example 0.5 for "disabled").
    void setStateOpacity(const QString &state, qreal opacity) { addState(state, opacity); }
    // Whether this skin gets an icon part (default true).
    void setHasIcon(bool on) { m_hasIcon = on; }

    // The host's "cornerRadius" style; 2 when unset.
    qreal cornerRadiusStyle() const;

private:
    bool m_tint = false;
    bool m_hasIcon = true;
};
