#pragma once

#include "platform/ui/ButtonSkinBase.h"

// The shared video player's play/pause toggle: a dark rounded fill and the play
// symbol, or the pause symbol while selected (playing).
class AssetPlayPauseButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetPlayPauseButtonSkin(QObject *parent = nullptr);

    static QColor fillColor() { return QColor(0x2a, 0x2e, 0x33); }
    bool showsPause() const { return currentState().endsWith(QLatin1String("AndSelected")); }

    void paint(QPainter &painter, const QRect &rect) override;
};
