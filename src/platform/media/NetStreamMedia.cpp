/*
 * Wires a NetStream to a media publisher and a media receiver, made on first request and found
 * again as direct children of the stream. Captured video, audio and metadata go from the
 * publisher's signals into the stream's send methods, while received bodies go from the stream to
 * the receiver. The stream's netStatus codes start and stop the publisher and reset the receiver.
 * The attach and settings calls go through publisher(), so they create one where none exists, and
 * do nothing for a null stream.
 */
#include "platform/media/NetStreamMedia.h"

#include "platform/media/MediaPublisher.h"
#include "platform/media/MediaReceiver.h"
#include "platform/rtmp/AmfEcmaArray.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"

#include <QPointer>

void NetStreamMedia::attachCamera(NetStream *stream, Camera *camera)
{
    if (MediaPublisher *p = publisher(stream))
        p->attachCamera(camera);
}

void NetStreamMedia::attachAudio(NetStream *stream, Microphone *microphone)
{
    if (MediaPublisher *p = publisher(stream))
        p->attachAudio(microphone);
}

void NetStreamMedia::setVideoStreamSettings(NetStream *stream, const H264VideoStreamSettings &settings)
{
    if (MediaPublisher *p = publisher(stream))
        p->setVideoStreamSettings(settings);
}

MediaPublisher *NetStreamMedia::publisher(NetStream *stream)
{
    if (!stream)
        return nullptr;
    // The signals are connected once, when the child is made; returning the existing one keeps a
    // second call from sending every body twice.
    if (auto *p = stream->findChild<MediaPublisher *>(QString(), Qt::FindDirectChildrenOnly))
        return p;
    auto *p = new MediaPublisher(stream);
    QPointer<NetStream> ns(stream);
    // Reads the stream's state at the moment of the call. The QPointer turns null when the stream
    // is destroyed, so the answer is then false.
    p->setResumeCheck([ns] { return ns && ns->isPublishing(); });
    QObject::connect(p, &MediaPublisher::videoReady, stream, &NetStream::sendVideo);
    QObject::connect(p, &MediaPublisher::audioReady, stream, &NetStream::sendAudio);
    QObject::connect(p, &MediaPublisher::dataReady, stream,
                     [stream](const QString &handler, QVariantList args) {
                         // Metadata travels as an ECMA array, as players expect it.
                         if (args.size() == 2 && args[1].typeId() == QMetaType::QVariantMap)
                             args[1] = QVariant::fromValue(AmfEcmaArray{args[1].toMap()});
                         stream->sendData(handler, args);
                     });
    // With p as context the connection ends with the publisher. The raw stream pointer is usable
    // here because the stream is the sender.
    QObject::connect(stream, &NetStream::netStatus, p, [p, stream](const QVariantMap &info) {
        const QString code = info.value(QStringLiteral("code")).toString();
        // The status alone is not enough: the stream must still be publishing when it arrives.
        if (code == QLatin1String("NetStream.Publish.Start") && stream->isPublishing())
            p->start();
        else if (code == QLatin1String("NetStream.Unpublish.Success") ||
                 code == QLatin1String("NetStream.Publish.BadName") ||
                 code == QLatin1String("NetStream.Failed"))
            p->stop();
    });
    return p;
}

MediaReceiver *NetStreamMedia::receiver(NetStream *stream)
{
    if (!stream)
        return nullptr;
    if (auto *r = stream->findChild<MediaReceiver *>(QString(), Qt::FindDirectChildrenOnly))
        return r;
    auto *r = new MediaReceiver(stream);
    QObject::connect(stream, &NetStream::videoReceived, r, &MediaReceiver::receiveVideo);
    QObject::connect(stream, &NetStream::audioReceived, r, &MediaReceiver::receiveAudio);
    QObject::connect(stream, &NetStream::netStatus, r, [r](const QVariantMap &info) {
        const QString code = info.value(QStringLiteral("code")).toString();
        // A new play or publication begins with its own configuration record.
        if (code == QLatin1String("NetStream.Play.Start") || code == QLatin1String("NetStream.Play.Reset"))
            r->reset();
    });
    return r;
}
