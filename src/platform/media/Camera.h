#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

// A video capture device. Each device is one shared instance (getCamera),
// delivering pictures only while something uses it (acquire/release).
class Camera : public QObject
{
    Q_OBJECT
public:
    ~Camera() override;

    // The cameras of the machine: Qt Multimedia's where it lists any, else the
    // synthetic ones of the current spec (see configureSynthetic).
    static QStringList names();
    static int count();
    static bool isSupported() { return count() > 0; }
    // The camera at index (the default camera is index 0); none when absent.
    static Camera *getCamera(int index = 0);
    // Comma-separated synthetic cameras, each "front", "back" or "unknown",
    // optionally followed by ":Name"; "none" means no camera. The empty text
    // means the default "front,back". Takes effect for later getCamera calls;
    // cameras handed out before are deleted.
    static void configureSynthetic(const QString &spec);
    static QString syntheticSpec();

    QString name() const { return m_name; }
    int index() const { return m_index; }
    // CameraPosition::FRONT, BACK or UNKNOWN.
    QString position() const { return m_position; }

    void setMode(int width, int height, int fps);
    int width() const { return m_width; }
    int height() const { return m_height; }
    int fps() const { return m_fps; }

    // bandwidth in bytes per second (0: no cap beyond the codec level's),
    // quality 0..100 (100 best).
    void setQuality(int bandwidth, int quality);
    int bandwidth() const { return m_bandwidth; }
    int quality() const { return m_quality; }

    void setKeyFrameInterval(int frames);
    int keyFrameInterval() const { return m_keyFrameInterval; }

    void setLoopback(bool on) { m_loopback = on; }
    bool loopback() const { return m_loopback; }

    // Use counting: capture runs while at least one user holds the camera.
    void acquire();
    void release();
    bool isCapturing() const { return m_users > 0; }

signals:
    // A captured picture at the camera's mode, stamped on MediaClock::nowMs().
    void frameCaptured(const QImage &image, qint64 captureMs);
    void modeChanged();

protected:
    Camera(const QString &name, int index, const QString &position);
    virtual void startCapture() = 0;
    virtual void stopCapture() = 0;
    virtual void applyMode() {}

private:
    QString m_name;
    int m_index;
    QString m_position;
    int m_width = 160;
    int m_height = 120;
    int m_fps = 15;
    int m_bandwidth = 16384;
    int m_quality = 0;
    int m_keyFrameInterval = 30;
    bool m_loopback = false;
    int m_users = 0;
};
