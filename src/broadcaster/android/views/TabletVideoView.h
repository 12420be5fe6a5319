#pragma once

#include "broadcaster/android/views/VideoViewTemplate.h"

class HeaderPanel;
class MainVideoPanel;

// The tablet's video screen: no action bar; the header with the title, the on-air display and, for
// host and candidate, the control bar; under it the main panel with the chat and attendee tabs
// over the publishing strip (host and candidate). The server's permission changes reach the tabs
// through it.
class TabletVideoView : public VideoViewTemplate
{
    Q_OBJECT
public:
    explicit TabletVideoView(const MeetingContext &context = MeetingContext::fromApplicationCache(),
                             QWidget *parent = nullptr);
    ~TabletVideoView() override;

    // Public chat for the audience on or off (changePublic: the setting itself changes, not only
    // this member's block), handed to the main panel.
    void changeAudienceChatStatus(bool permission, bool changePublic = true);
    // The public attendee list on or off, handed to the main panel.
    void changeAttendeeListStatus(bool permission);

    MainVideoPanel *bPanel;
    VideoConferencePanel *vPanel = nullptr;
    HeaderPanel *headerPanel;

protected:
    void broadcastStatusChangeHandler(BroadcastStatusChangeEvent &event) override;
    StreamVideoTemplate *mainPanel() const override;
    VideoConferencePanel *bottomVideoPanel() const override { return vPanel; }
    void enterViewState(const QString &state) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initTabView();
    void layoutParts();
};
