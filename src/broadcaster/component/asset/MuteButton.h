#pragma once

#include "platform/ui/SkinnableButton.h"

// The volume bar's mute button: a push button that carries the bar's muted flag and volume, so
// that its skin can show them.
class MuteButton : public SkinnableButton
{
    Q_OBJECT
public:
    explicit MuteButton(QWidget *parent = nullptr);

    bool muted() const { return m_muted; }
    void setMuted(bool muted);
    double volume() const { return m_volume; }
    // Commits a new volume (0..1).
    void setVolume(double volume);

signals:
    void mutedChanged(bool muted);
    void volumeCommitted(double volume);

private:
    bool m_muted = false;
    double m_volume = 1;
};
