#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// The play-head a stopped shared video keeps while the app is away, on a
// settable clock: where it stood (whole seconds) and when it stopped.
class DocumentPlayhead
{
public:
    DocumentPlayhead();

    // Milliseconds on any steady scale; the wall clock unless set.
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

    // Keeps the position and the moment. A second stop while one is kept
    // (the phone already put the document away, then the app is suspended)
    // keeps the first: the player no longer knows where it stood.
    void keep(double positionSeconds);
    void forget() { m_kept.reset(); }
    bool isKept() const { return m_kept.has_value(); }

    // Where to play from: the kept position, else startTime, plus the whole
    // seconds since the kept moment. The kept values are then forgotten.
    double takeResumePosition(double startTime);

private:
    struct Kept
    {
        qint64 seconds;
        qint64 moment;
    };
    std::function<qint64()> m_now;
    std::optional<Kept> m_kept;
};
