/*
 * Works out where a stopped video resumes by adding the time away to the position kept at the
 * stop.
 */
#include "broadcaster/model/DocumentPlayhead.h"

#include <QDateTime>

#include <cmath>

DocumentPlayhead::DocumentPlayhead() : m_now([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

void DocumentPlayhead::keep(double positionSeconds)
{
    if (m_kept)
        return;
    // NaN, infinite and negative positions count as 0.
    const double whole =
        std::isfinite(positionSeconds) && positionSeconds > 0 ? std::floor(positionSeconds) : 0;
    m_kept = Kept{qint64(whole), m_now()};
}

double DocumentPlayhead::takeResumePosition(double startTime)
{
    if (!m_kept)
        return std::isfinite(startTime) && startTime > 0 ? startTime : 0;
    // Kept at 12.8 s and taken 5900 ms later: 12 + 5 = 17. A clock that was set back adds nothing.
    const qint64 away = (m_now() - m_kept->moment) / 1000;
    const double position = double(m_kept->seconds + (away > 0 ? away : 0));
    m_kept.reset();
    return position;
}
