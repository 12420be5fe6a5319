#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class AudioCaptureSource;

// A sound capture device at 16 kHz mono with gain, silence detection and the
// codec settings of the published sound. Each device is one shared instance
// (getMicrophone); its echo-cancelling form is another (getEnhancedMicrophone).
class Microphone : public QObject
{
    Q_OBJECT
public:
    ~Microphone() override;

    // Qt Multimedia's audio inputs where it lists any, else the synthetic one.
    static bool isSupported();
    static QStringList names();
    static Microphone *getMicrophone(int index = 0);
    // The echo-cancelling microphone on the same device; none without a device.
    static Microphone *getEnhancedMicrophone(int index = 0);
    // "tone" or "tone:HZ" (the default, 440 Hz), "silence", or "none" for no
    // microphone. Microphones handed out before are deleted.
    static void configureSynthetic(const QString &spec);
    // The capture source behind a device index, for tests that feed it.
    static AudioCaptureSource *sourceForTest(int index = 0);

    QString name() const;
    int index() const { return m_index; }
    virtual bool isEnhanced() const { return false; }

    // Sampling rate in kHz; Speex always captures at 16 kHz.
    void setRate(int kHz) { m_rate = kHz; }
    int rate() const { return m_rate; }
    void setCodec(const QString &codec) { m_codec = codec; }
    QString codec() const { return m_codec; }
    void setFramesPerPacket(int n) { m_framesPerPacket = qBound(1, n, 8); }
    int framesPerPacket() const { return m_framesPerPacket; }
    // Speex quality 0..10.
    void setEncodeQuality(int q) { m_encodeQuality = qBound(0, q, 10); }
    int encodeQuality() const { return m_encodeQuality; }

    // 0 silences, 50 is unity, 100 is +20 dB.
    void setGain(double gain);
    double gain() const { return m_gain; }
    static double gainFactor(double gain);

    // Below level (0..100) for timeoutMs the microphone stops delivering;
    // level 0 never counts as silence.
    void setSilenceLevel(double level, int timeoutMs = -1);
    double silenceLevel() const { return m_silenceLevel; }
    int silenceTimeout() const { return m_silenceTimeout; }
    bool isSilent() const { return m_silent; }
    // Loudness of the last frame, 0..100 (-60 dBFS and below is 0).
    double activityLevel() const { return m_activity; }

    void setLoopback(bool on) { m_loopback = on; }
    bool loopback() const { return m_loopback; }
    // Half-duplex suppression: while the audio output plays sound, the
    // capture is lowered by 20 dB.
    void setUseEchoSuppression(bool on) { m_echoSuppression = on; }
    bool useEchoSuppression() const { return m_echoSuppression; }

    void acquire();
    void release();
    bool isCapturing() const { return m_users > 0; }

signals:
    // One 20 ms frame (320 samples) after processing; not sent while silent.
    void samplesCaptured(const QVector<qint16> &frame, qint64 captureMs);
    void activity(bool active);

protected:
    Microphone(AudioCaptureSource *source, int index);
    // Works on one raw frame before gain; the echo canceller hooks in here.
    virtual void processFrame(QVector<qint16> &frame);
    virtual void started() {}
    virtual void stopped() {}

private:
    void onCaptured(const QVector<qint16> &samples, qint64 captureMs);
    void handleFrame(QVector<qint16> frame, qint64 captureMs);

    QPointer<AudioCaptureSource> m_source;
    int m_index;
    int m_rate = 16;
    QString m_codec = QStringLiteral("Speex");
    int m_framesPerPacket = 1;
    int m_encodeQuality = 6;
    double m_gain = 50;
    double m_silenceLevel = 10;
    int m_silenceTimeout = 2000;
    bool m_loopback = false;
    bool m_echoSuppression = false;
    bool m_silent = false;
    double m_activity = 0;
    qint64 m_quietSinceMs = -1;
    int m_users = 0;
    QVector<qint16> m_pending;
    qint64 m_pendingStartMs = 0;
};
