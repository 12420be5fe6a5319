/*
 * Passes mute and rotation changes heard on a component to the tile of the one stream they name,
 * and closes that stream when cleared. Nothing reaches the tile until a component is registered.
 */
#include "broadcaster/component/GuestDisplayModel.h"

#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/event/VideoPropertyChangeEvent.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/ui/EventDispatcher.h"

GuestDisplayModel::~GuestDisplayModel()
{
    // The listener holds a bare this, so it must go before the object does. The guarded pointer is
    // null if the component died first.
    if (m_component)
        EventDispatcher::removeEventListener(m_component, VideoPropertyChangeEvent::VIDEO_PROPERTY_CHANGE,
                                             m_listener);
}

void GuestDisplayModel::registerMuteButtonEventListener(QObject *component)
{
    if (!component)
        return;
    m_component = component;
    m_listener = EventDispatcher::addEventListener(component, VideoPropertyChangeEvent::VIDEO_PROPERTY_CHANGE,
                                                   [this](UiEvent &e) { videoPropertyChangeHandler(e); });
}

void GuestDisplayModel::videoPropertyChangeHandler(UiEvent &event)
{
    auto *e = dynamic_cast<VideoPropertyChangeEvent *>(&event);
    // The component may announce changes for other streams too, so the name decides. After clearUp
    // the tile is null and nothing is forwarded.
    if (!e || e->streamName() != streamName || !video)
        return;
    video->changeMuteButton(e->muted());
    video->setRotationAngle(e->rotationAngle());
}

void GuestDisplayModel::clearUp()
{
    streamName = QString();
    video = nullptr;
    if (stream) {
        stream->close();
        // Deletion waits for the event loop, so a stream still running a handler is not destroyed
        // under it.
        stream->deleteLater();
    }
    stream = nullptr;
    if (m_component)
        EventDispatcher::removeEventListener(m_component, VideoPropertyChangeEvent::VIDEO_PROPERTY_CHANGE,
                                             m_listener);
    m_component = nullptr;
}
