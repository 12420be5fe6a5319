#pragma once

#include "platform/media/Microphone.h"

#include <deque>

struct SpeexEchoState_;
struct SpeexPreprocessState_;

// The microphone with acoustic echo cancelling (libspeexdsp): the far end is
// exactly what the audio output plays; non-linear processing is the
// preprocessor's residual echo suppression.
class EchoCancellingMicrophone : public Microphone
{
    Q_OBJECT
public:
    EchoCancellingMicrophone(AudioCaptureSource *source, int index);
    ~EchoCancellingMicrophone() override;

    bool isEnhanced() const override { return true; }

    void setFullDuplex(bool on) { m_fullDuplex = on; }
    bool fullDuplex() const { return m_fullDuplex; }
    // Length of the echo the filter covers, in ms (128 or 256).
    void setEchoPath(int ms);
    int echoPath() const { return m_echoPathMs; }
    void setNonLinearProcessing(bool on);
    bool nonLinearProcessing() const { return m_nlp; }

protected:
    void processFrame(QVector<qint16> &frame) override;
    void started() override;
    void stopped() override;

private:
    void onPlayed(const QVector<qint16> &samples);
    void createStates();
    void destroyStates();

    bool m_fullDuplex = true;
    int m_echoPathMs = 128;
    bool m_nlp = true;
    SpeexEchoState_ *m_echo = nullptr;
    SpeexPreprocessState_ *m_pre = nullptr;
    std::deque<qint16> m_farEnd;
    QMetaObject::Connection m_playedConnection;
};
