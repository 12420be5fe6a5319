#pragma once

#include "platform/ui/Skin.h"

#include <QColor>
#include <QList>

// The base of the scroll bars' part skins (thumb, track, arrow buttons), all with a push button
// as host and the states "up", "over", "down" and "disabled" (the last looks as "up": a bar dims
// as a whole). The drawing's gradient stops and solid fills are numbered from 1 in drawing order;
// each state starts from the drawn values and changes some of them.
class AssetScrollBarPartSkin : public Skin
{
    Q_OBJECT
public:
    struct Fill
    {
        QColor color;
        qreal alpha = 1;
        QColor drawn() const
        {
            QColor c = color;
            c.setAlphaF(alpha * color.alphaF());
            return c;
        }
    };

    // 1-based, as counted in drawing order.
    Fill gradientStop(int index) const { return m_stops.value(index - 1); }
    Fill solidFill(int index) const { return m_solids.value(index - 1); }
    int gradientStopCount() const { return m_stops.size(); }
    int solidFillCount() const { return m_solids.size(); }

protected:
    explicit AssetScrollBarPartSkin(QObject *parent = nullptr);

    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;

    // The values the drawing starts from ("up").
    void setDrawnFills(const QList<Fill> &stops, const QList<Fill> &solids);
    // The state's changes to the drawn values; none by default.
    virtual void applyState(const QString &state);
    void setStop(int index, const QColor &color) { m_stops[index - 1].color = color; }
    void setStopAlpha(int index, qreal alpha) { m_stops[index - 1].alpha = alpha; }
    void setSolid(int index, const QColor &color) { m_solids[index - 1].color = color; }
    void setSolidAlpha(int index, qreal alpha) { m_solids[index - 1].alpha = alpha; }

private:
    QList<Fill> m_drawnStops;
    QList<Fill> m_drawnSolids;
    QList<Fill> m_stops;
    QList<Fill> m_solids;
};
