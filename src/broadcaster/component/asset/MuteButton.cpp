/*
 * Stores the muted flag and the volume and signals only a real change, so a listener that writes
 * the same value back starts no loop.
 */
#include "broadcaster/component/asset/MuteButton.h"

#include <cmath>

MuteButton::MuteButton(QWidget *parent) : SkinnableButton(Kind::PushButton, parent)
{
    setObjectName(QStringLiteral("muteButton"));
}

void MuteButton::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    emit mutedChanged(muted);
}

void MuteButton::setVolume(double volume)
{
    // NaN differs even from itself, so the comparison alone would let it through.
    if (!std::isfinite(volume) || volume == m_volume)
        return;
    m_volume = volume;
    emit volumeCommitted(volume);
}
