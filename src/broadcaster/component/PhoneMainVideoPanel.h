#pragma once

#include "broadcaster/component/BroadcastStandByPanel.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/StreamVideoTemplate.h"

#include <QPointer>

class QFrame;

// The phone's main stream panel: the host window above the candidate window, each 4:3; the
// stand-by panel or the document in their place. The document can be swiped away and back.
class PhoneMainVideoPanel : public StreamVideoTemplate
{
    Q_OBJECT
public:
    explicit PhoneMainVideoPanel(QWidget *parent = nullptr);

    VideoWindow *hostWindow() const override { return hostDisplay; }
    VideoWindow *candidateWindow() const override { return candidateDisplay; }
    BroadcastStandByPanel *standbyWindow() const override { return standbyPanel; }
    DocumentSharePanel *documentWindow() const override { return documentPanel; }

    void swipeDocument(bool hide);
    void backgroundDocShare();
    void frontDocShare();

    VideoWindow *hostDisplay;
    VideoWindow *candidateDisplay;
    QPointer<BroadcastStandByPanel> standbyPanel;
    QPointer<DocumentSharePanel> documentPanel;
    QFrame *videoContainer;
    QWidget *videoPanel;

protected:
    void enterState(const QString &state) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();
    void fitVideos();
};
