#pragma once

#include "broadcaster/android/views/CommonViewTemplate.h"
#include "broadcaster/util/MeetingContext.h"

class AssetEvent;
class BroadcastStatusChangeEvent;
class StreamVideoTemplate;
class VideoConferencePanel;
class ViewStates;

// The base of the phone and tablet video screens, kept for the whole meeting. By role it takes the
// state "host", "candidate" or "audience", starts the publishing strip and the main panel in
// order, routes the events of the components inside it to the right panel, sends "muteClient",
// "muteAudioByClient" and "rotateVideo", and passes the runtime's deactivate and activate on to
// the main panel whichever view is on top.
class VideoViewTemplate : public CommonViewTemplate
{
    Q_OBJECT
public:
    explicit VideoViewTemplate(QWidget *parent = nullptr);

    // The context is the application's unless set before init.
    void setContext(const MeetingContext &context);
    const MeetingContext &context() const { return m_context; }

    virtual void muteCandidate(const QString &text);
    QString currentState() const;

protected:
    // Once, when the subclass has made its parts.
    virtual void init();
    virtual void broadcastStatusChangeHandler(BroadcastStatusChangeEvent &event) { Q_UNUSED(event); }
    virtual StreamVideoTemplate *mainPanel() const { return nullptr; }
    virtual VideoConferencePanel *bottomVideoPanel() const { return nullptr; }
    // The subclass brings its state's components into being.
    virtual void enterViewState(const QString &state) { Q_UNUSED(state); }

private:
    void setViewState(const QString &state);
    void deviceIntializedHandler(UiEvent &e);
    void assetPlayHandler(UiEvent &e);
    void cameraChangeHandler(UiEvent &e);
    void micChangeHandler(UiEvent &e);
    void targetDisplayPromptHandler(UiEvent &e);
    void onDeactivateApp();
    void onActivateApp();
    bool isPhone() const;

    MeetingContext m_context;
    ViewStates *m_states;
};
