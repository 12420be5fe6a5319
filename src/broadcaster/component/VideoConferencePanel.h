#pragma once

#include "broadcaster/model/StripStreamList.h"
#include "broadcaster/util/MeetingContext.h"

#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/rtmp/SharedObject.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class CircleNumber;
class GuestDisplayModel;
class QScrollArea;
class VideoWindow;

// The publishing strip of host and candidates: publishes the own camera and
// microphone under camStreamName, registers it, shows one tile per other
// participant of "live_stream_list" (and a candidate's self-view), switches
// camera, mutes the own microphone, and takes the host's drags.
class VideoConferencePanel : public QWidget
{
    Q_OBJECT
public:
    static inline const QString LIVE_STREAM_LIST = StripStreamList::LIVE_STREAM_LIST;

    explicit VideoConferencePanel(QWidget *parent = nullptr);
    ~VideoConferencePanel() override;

    // The context is the application's unless set before init.
    void setContext(const MeetingContext &context) { m_context = context; }
    const MeetingContext &context() const { return m_context; }

    // Parts.
    VideoWindow *camDisplay() const { return m_camDisplay; }
    QWidget *camSpace() const { return m_camSpace; }
    CircleNumber *circle(int n) const { return m_circles.value(n - 1); }
    QWidget *circleHolder() const { return m_circleHolder; }
    QWidget *sVideoPanel() const { return m_sVideoPanel; }
    QWidget *spot1() const { return m_spot1; }

    // Sets up camera, microphone and publishing; returns the camera's position.
    QString init();
    bool rotateVideo(const QString &position);
    Camera *changeCamera();
    void changeMic(Microphone *microphone = nullptr, bool muted = false, bool updateButton = false);

    // A sync of "live_stream_list" (its data and change list).
    void liveStreamListChanged(const QVariantMap &data, const QVariantList &changes);

    QString currentState() const { return m_state; }
    Camera *camera() const { return m_camera; }
    Microphone *microphone() const { return m_microphone; }
    NetStream *publishedStream() const { return m_stream; }
    SharedObject *liveList() const { return m_liveList; }
    const StripStreamList *streamList() const { return m_list.get(); }
    // The tiles in the row, in order.
    QList<VideoWindow *> tiles() const;
    VideoWindow *tile(const QString &streamName) const;
    NetStream *playedStream(const QString &streamName) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyCameraSettings(Camera *camera) const;
    int rotationRule() const;
    void onPublishStatus(const QVariantMap &info);
    void onRegistered();
    void addTile(const QString &id, const QString &streamName, const LiveStreamEntry &entry);
    void removeTile(const QString &streamName);
    void republish();
    void layoutRow();
    void watchForDrag(QWidget *w);
    bool isHost() const;

    MeetingContext m_context;
    QString m_state = QStringLiteral("phone");
    QPointer<Camera> m_camera;
    QPointer<Microphone> m_microphone;
    QPointer<NetStream> m_stream;
    QPointer<SharedObject> m_liveList;
    std::unique_ptr<StripStreamList> m_list;
    QHash<QString, GuestDisplayModel *> m_streamMap;
    QList<QWidget *> m_row; // tiles and spacers in order

    VideoWindow *m_camDisplay;
    QWidget *m_camSpace;
    QList<CircleNumber *> m_circles;
    QWidget *m_circleHolder;
    QScrollArea *m_scroll;
    QWidget *m_sVideoPanel;
    QWidget *m_spot1;
    QPoint m_pressAt;
    QPointer<QWidget> m_pressed;
};
