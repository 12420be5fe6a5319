/*
 * Turns a start time into two-digit texts by comparing it with the clock. start() stores the time
 * and takes the first step itself; each later step() works everything out afresh, emits it, and
 * returns false as the sign to stop ticking.
 */
#include "broadcaster/model/StandByCountdown.h"

#include <QLocale>

StandByCountdown::StandByCountdown(QObject *parent)
    : QObject(parent), m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

void StandByCountdown::start(const QDateTime &startTime)
{
    m_start = startTime;
    m_figures = {};
    step();
}

bool StandByCountdown::step()
{
    m_figures = figuresAt(m_start, m_now());
    emit figuresChanged(m_figures);
    return !m_figures.finished;
}

StandByCountdown::Figures StandByCountdown::figuresAt(const QDateTime &startTime, qint64 nowMs)
{
    Figures f;
    const QString zero = QStringLiteral("00");
    if (!startTime.isValid()) {
        f.days = f.hours = f.mins = f.secs = zero;
        return f;
    }
    const qint64 d = nowMs - startTime.toMSecsSinceEpoch();
    if (d >= 0) {
        f.days = f.hours = f.mins = f.secs = zero;
        f.finished = true;
        return f;
    }
    const qint64 r = -d;
    // With 90061000 ms left this gives 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 90061 %
    // 60 = 1 second. Divisions round down, so the last 999 ms show "00" throughout while finished
    // is still false.
    f.days = twoDigits(r / 86400000);
    f.hours = twoDigits((r / 3600000) % 24);
    f.mins = twoDigits((r / 60000) % 60);
    f.secs = twoDigits((r / 1000) % 60);
    return f;
}

QString StandByCountdown::formatStartTime(const QDateTime &startTime)
{
    if (!startTime.isValid())
        return QString();
    return QLocale::c().toString(startTime.toLocalTime(), QStringLiteral("MM/dd/yyyy h:m AP"));
}

QString StandByCountdown::twoDigits(qint64 value)
{
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}
