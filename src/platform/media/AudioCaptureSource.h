#pragma once

#include <QObject>
#include <QString>
#include <QVector>

// Raw 16 kHz mono samples from a capture device; runs while acquired.
class AudioCaptureSource : public QObject
{
    Q_OBJECT
public:
    explicit AudioCaptureSource(const QString &name, QObject *parent = nullptr);
    QString name() const { return m_name; }

    void acquire();
    void release();
    bool isCapturing() const { return m_users > 0; }

signals:
    // captureMs: MediaClock time of the first sample.
    void captured(const QVector<qint16> &samples, qint64 captureMs);

protected:
    virtual void startCapture() = 0;
    virtual void stopCapture() = 0;

private:
    QString m_name;
    int m_users = 0;
};
