#pragma once

#include "broadcaster/model/DocumentPlayhead.h"

#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QLabel;

// Shows the shared document inside the main stream panel: states "video"
// (initial), "audio" and "image". This form shows which document is shared
// and keeps the shared video's play-head across a stop; the slide show and
// the players take its place with document sharing.
class DocumentSharePanel : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentSharePanel(QWidget *parent = nullptr);

    // The play type of a MIME type; a type not in the table is "image".
    static QString playTypeOf(const QString &mimeType);

    void initHostView(const QStringList &urls, const QString &mimeType);
    void displayDoc(const QVariantMap &record);
    void stopDocShare(bool keepPosition = false);
    void continuePlay();
    // The host closes the shared document: raises "asset" with code 4.
    void endShare();

    QString currentState() const { return m_state; }
    QString shownUrl() const { return m_url; }
    bool isPlaying() const { return m_playing; }
    double position() const;
    DocumentPlayhead &playhead() { return m_playhead; }
    // Steady milliseconds for the play position; the wall clock unless set.
    void setClockForTest(std::function<qint64()> now);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setState(const QString &state);
    void play(double from, bool paused);

    QString m_state = QStringLiteral("video");
    QString m_url;
    QStringList m_pages;
    bool m_host = false;
    bool m_playing = false;
    double m_from = 0;
    qint64 m_playStart = 0;
    std::function<qint64()> m_now;
    DocumentPlayhead m_playhead;
    QLabel *m_caption;
};
