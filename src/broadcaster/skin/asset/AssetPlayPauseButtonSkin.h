#pragma once

#include "platform/ui/ButtonSkinBase.h"

#include <QPointer>

// The shared video player's play/pause toggle: a dark rounded ground and one symbol, `playSymbol`
// in the unselected states and `pauseSymbol` in the selected ones (playing); each symbol is made
// the first time a state shows it. Tint on, the symbols exempt; disabled at 0.5.
class AssetPlayPauseButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetPlayPauseButtonSkin(QObject *parent = nullptr);

    static QColor fillColor() { return QColor(0x2a, 0x2e, 0x33); }
    bool showsPause() const { return currentState().endsWith(QLatin1String("AndSelected")); }
    QWidget *playSymbol() const { return stateElement(QStringLiteral("playSymbol")); }
    QWidget *pauseSymbol() const { return stateElement(QStringLiteral("pauseSymbol")); }

    void paint(QPainter &painter, const QRect &rect) override;

protected:
    void layout(const QRect &rect) override;
    // The ground behind the symbol.
    virtual QColor groundColor() const { return fillColor(); }
};
