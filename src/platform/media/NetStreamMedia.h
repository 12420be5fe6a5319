#pragma once

#include "platform/media/H264VideoStreamSettings.h"

class Camera;
class MediaPublisher;
class MediaReceiver;
class Microphone;
class NetStream;

// Joins the media pipelines to a NetStream: a published stream sends what its
// attached camera and microphone capture; a played stream's bodies are
// decoded. Each stream gets one publisher and one receiver, children of the
// stream, so they end with it.
class NetStreamMedia
{
public:
    // None detaches; attach before or after publish().
    static void attachCamera(NetStream *stream, Camera *camera);
    static void attachAudio(NetStream *stream, Microphone *microphone);
    static void setVideoStreamSettings(NetStream *stream, const H264VideoStreamSettings &settings);

    static MediaPublisher *publisher(NetStream *stream);
    // Made before play() so that the configuration record sent at the start is heard.
    static MediaReceiver *receiver(NetStream *stream);
};
