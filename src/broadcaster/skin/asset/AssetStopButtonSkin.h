#pragma once

#include "platform/ui/ButtonSkinBase.h"

#include <QLabel>
#include <QPointer>

// The shared video player's stop button: the stop symbol (`stopSymbol`, a picture) alone, at full
// alpha in every state, disabled included. Tint on, the symbol exempt.
class AssetStopButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetStopButtonSkin(QObject *parent = nullptr);

    QLabel *stopSymbol() const { return m_symbol; }

protected:
    void attached() override;
    void layout(const QRect &rect) override;

private:
    QPointer<QLabel> m_symbol;
};
