/*
 * Keeps the fills twice, as drawn and as current; each state change restores the current set
 * before applyState() alters it, so no state's colours leak into the next.
 */
#include "broadcaster/skin/asset/AssetScrollBarPartSkin.h"

AssetScrollBarPartSkin::AssetScrollBarPartSkin(QObject *parent) : Skin(parent)
{
    addStates(pushButtonStates(), 1.0);
}

void AssetScrollBarPartSkin::attached()
{
    setTintEnabled(true);
}

void AssetScrollBarPartSkin::setDrawnFills(const QList<Fill> &stops, const QList<Fill> &solids)
{
    // Setting both copies lets painting work before any state change.
    m_drawnStops = m_stops = stops;
    m_drawnSolids = m_solids = solids;
}

void AssetScrollBarPartSkin::applyState(const QString &state)
{
    Q_UNUSED(state);
}

void AssetScrollBarPartSkin::stateChanged(const QString &from, const QString &to)
{
    Skin::stateChanged(from, to);
    m_stops = m_drawnStops;
    m_solids = m_drawnSolids;
    applyState(to);
    if (QWidget *host = hostComponent())
        host->update();
}
