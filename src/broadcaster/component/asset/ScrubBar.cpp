/*
 * Converts between pointer positions along the skin's track and times in seconds. The duration,
 * the value and the loaded fraction are set from outside, and each setter lays the skin out again.
 * A press starts a drag, moves update the value and the tip, and the release emits the one seek
 * request.
 */
#include "broadcaster/component/asset/ScrubBar.h"

#include "broadcaster/component/asset/ScrubBarDataTip.h"
#include "broadcaster/skin/asset/AssetScrubBarSkin.h"

#include <QEvent>
#include <QMouseEvent>

#include <cmath>

ScrubBar::ScrubBar(QWidget *parent) : SkinnableComponent(parent)
{
    setObjectName(QStringLiteral("scrubBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(22);
    m_format = [](double s) { return QString::number(qint64(std::max(0.0, s))); };
    setSkinState(QStringLiteral("normal"));
    setSkin(new AssetScrubBarSkin);
}

ScrubBar::~ScrubBar()
{
    // The tip factory is given the window as parent, not the bar, so the tip is deleted here by
    // hand. The QPointer is null if the tip is already gone.
    delete m_tip.data();
}

void ScrubBar::relayout()
{
    if (skin())
        skin()->layout(rect());
}

void ScrubBar::setDuration(double seconds)
{
    // NaN, infinite and negative durations become 0, which makes presses do nothing.
    m_duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    relayout();
}

void ScrubBar::setValue(double seconds)
{
    // During a drag the pointer owns the value; an update from playback would pull the thumb away
    // from it.
    if (m_dragging || !std::isfinite(seconds))
        return;
    m_value = seconds;
    relayout();
}

void ScrubBar::setLoaded(double fraction)
{
    m_loaded = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
    relayout();
}

double ScrubBar::valueAt(double x) const
{
    auto *s = qobject_cast<AssetScrubBarSkin *>(skin());
    const QRect t = s ? s->trackRect(rect()) : rect();
    if (m_duration <= 0 || t.width() <= 0)
        return 0;
    // With a track starting at 10, 200 wide, and a duration of 60 s, x = 60 gives 50 / 200 * 60 =
    // 15 s. Positions beyond the ends clamp to 0 or 60.
    return std::clamp((x - t.left()) / t.width(), 0.0, 1.0) * m_duration;
}

void ScrubBar::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setSkinState(isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"));
        // Disabling the bar ends a drag without a seek: the later release finds no drag and
        // returns.
        if (!isEnabled() && m_dragging) {
            m_dragging = false;
            hideTip();
        }
    }
}

void ScrubBar::showTip()
{
    if (!m_tip && m_tipFactory)
        m_tip = m_tipFactory(window());
    if (!m_tip)
        return;
    // The text goes in first because it can resize the tip, and the width is needed below to
    // centre it over the play head.
    m_tip->setValue(m_format(m_value));
    auto *s = qobject_cast<AssetScrubBarSkin *>(skin());
    const QRect t = s ? s->trackRect(rect()) : rect();
    const int x = t.left() + (m_duration > 0 ? int(t.width() * m_value / m_duration) : 0);
    const QPoint at = mapTo(window(), QPoint(x - m_tip->width() / 2, AssetScrubBarSkin::DATA_TIP_Y));
    m_tip->move(at);
    m_tip->show();
    m_tip->raise();
}

void ScrubBar::hideTip()
{
    delete m_tip.data();
    m_tip = nullptr;
}

void ScrubBar::mousePressEvent(QMouseEvent *event)
{
    if (m_duration <= 0)
        return;
    m_dragging = true;
    m_value = valueAt(event->position().x());
    relayout();
    showTip();
}

void ScrubBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_value = valueAt(event->position().x());
    relayout();
    showTip();
}

void ScrubBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // Cleared before the signal, so that a setValue() made in answer to the seek is accepted.
    m_dragging = false;
    m_value = valueAt(event->position().x());
    relayout();
    hideTip();
    emit seekRequested(m_value);
}
