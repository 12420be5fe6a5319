#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

// The stand-by countdown to the scheduled start: days, hours, minutes and
// seconds still to go, computed from a settable clock at every step, so a late
// step still shows the right time. It holds no timer: its owner ticks it.
class StandByCountdown : public QObject
{
    Q_OBJECT
public:
    struct Figures
    {
        QString days;
        QString hours;
        QString mins;
        QString secs;
        // The start has come: nothing more to count.
        bool finished = false;
    };

    explicit StandByCountdown(QObject *parent = nullptr);

    // Milliseconds since the epoch; the wall clock unless set.
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }
    qint64 now() const { return m_now(); }

    // Takes the start time and steps at once.
    void start(const QDateTime &startTime);
    // One step: the figures for now; false once finished.
    bool step();
    bool isFinished() const { return m_figures.finished; }
    const Figures &figures() const { return m_figures; }
    QDateTime startTime() const { return m_start; }

    // The figures for a start time at a moment. A start that has come shows
    // "00" four times; a start that is no valid date counts every quotient as
    // 0 but does not finish.
    static Figures figuresAt(const QDateTime &startTime, qint64 nowMs);
    // "MM/dd/yyyy h:m AP" in local time, C locale: 15:05 shows "3:5 PM".
    static QString formatStartTime(const QDateTime &startTime);
    // Below 10 a leading zero, else all digits.
    static QString twoDigits(qint64 value);

signals:
    void figuresChanged(const StandByCountdown::Figures &figures);

private:
    std::function<qint64()> m_now;
    QDateTime m_start;
    Figures m_figures;
};
