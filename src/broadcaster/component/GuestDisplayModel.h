#pragma once

#include "broadcaster/component/VideoWindow.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class UiEvent;

// One shown stream: its name, tile, played stream and whether it is the
// host's; in the strip also the spacer after the tile. Kept by stream name.
class GuestDisplayModel
{
public:
    GuestDisplayModel() = default;
    ~GuestDisplayModel();
    GuestDisplayModel(const GuestDisplayModel &) = delete;
    GuestDisplayModel &operator=(const GuestDisplayModel &) = delete;

    QString streamName;
    QPointer<VideoWindow> video;
    QPointer<NetStream> stream;
    bool isHostStream = false;
    QPointer<QWidget> separateSpace;

    // Listens on the component for "video property change"; none does nothing.
    void registerMuteButtonEventListener(QObject *component);
    void videoPropertyChangeHandler(UiEvent &event);
    // Closes the played stream and forgets everything.
    void clearUp();

private:
    QPointer<QObject> m_component;
    int m_listener = 0;
};
