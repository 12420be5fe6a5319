#pragma once

#include "broadcaster/util/MeetingContext.h"

#include <QWidget>

class HostControlBar;
class QGraphicsOpacityEffect;
class QLabel;

// The tablet video screen's header strip, 33 pixels high: the broadcast title, the on-air label and
// light (shown only by enableOnAirDisp, fading on and off while shown), and for host and candidate
// the host control bar in controlPanel (state "interact"; "view" for everyone else). The candidate's
// bar is 200 wide with enableHostControl false.
class HeaderPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currentState READ currentState)
    Q_PROPERTY(bool onAirShown READ isOnAirShown)
public:
    static constexpr int HEADER_HEIGHT = 33;
    static constexpr int CANDIDATE_BAR_WIDTH = 200;
    static constexpr int HOST_BAR_WIDTH = 300;
    static inline const QString STATE_VIEW = QStringLiteral("view");
    static inline const QString STATE_INTERACT = QStringLiteral("interact");
    // One half of the light's fade, and the opacity it fades to.
    static constexpr int FADE_MS = 800;
    static constexpr double FADE_LOW = 0.25;

    explicit HeaderPanel(const MeetingContext &context = MeetingContext::fromApplicationCache(),
                         QWidget *parent = nullptr);

    // The title, then the state by role.
    void init();
    // The control bar's document button is enabled again when visible.
    void enbaleAssetControl();
    void enableOnAirDisp(bool shown);

    QString currentState() const { return m_state; }
    bool isOnAirShown() const;
    // Whether the fade is running.
    bool isFading() const;

    QLabel *broadcastTitle;
    // Holds the on-air label and light, which fade together.
    QWidget *onAirGroup;
    QLabel *onAir;
    QLabel *onAirIcon;
    QGraphicsOpacityEffect *fadeEffect;
    QWidget *controlPanel;
    HostControlBar *navigation = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fade(bool down);
    void layoutParts();

    MeetingContext m_context;
    QString m_state = STATE_VIEW;
    bool m_fading = false;
};
