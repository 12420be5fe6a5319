#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QPointer>

#include "broadcaster/component/asset/ScrubBarDataTip.h"
#include <functional>

// The player's play-head slider, which also shows how much of the file has arrived. Dragging it
// shows the data tip with the time under the pointer and asks for a seek when let go; nothing is
// announced. Skin states "normal" and "disabled"; the skin supplies the track, thumb and the two
// range areas, and the data tip factory.
class ScrubBar : public SkinnableComponent
{
    Q_OBJECT
public:
    explicit ScrubBar(QWidget *parent = nullptr);
    ~ScrubBar() override;

    void setDuration(double seconds);
    void setValue(double seconds);
    void setLoaded(double fraction);
    double value() const { return m_value; }
    double duration() const { return m_duration; }
    double loaded() const { return m_loaded; }
    bool isDragging() const { return m_dragging; }

    using DataTipFactory = std::function<ScrubBarDataTip *(QWidget *parent)>;
    void setDataTipFactory(DataTipFactory factory) { m_tipFactory = std::move(factory); }
    // The tip shown while dragging, if any.
    ScrubBarDataTip *dataTip() const { return m_tip; }
    // How the tip writes a time.
    void setTimeFormatter(std::function<QString(double)> format) { m_format = std::move(format); }

signals:
    void seekRequested(double seconds);

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double valueAt(double x) const;
    void relayout();
    void showTip();
    void hideTip();

    double m_duration = 0;
    double m_value = 0;
    double m_loaded = 0;
    bool m_dragging = false;
    DataTipFactory m_tipFactory;
    std::function<QString(double)> m_format;
    QPointer<ScrubBarDataTip> m_tip;
};
