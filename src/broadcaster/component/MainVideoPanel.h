#pragma once

#include "broadcaster/component/BroadcastStandByPanel.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/StreamVideoTemplate.h"

#include <QPointer>

class KerloTabNavigator;
class QFrame;

// The tablet's main stream panel: a row of the video column (host and candidate side by side,
// each 4:3), the document beside it when one is shared, and the chat and attendee tabs.
class MainVideoPanel : public StreamVideoTemplate
{
    Q_OBJECT
public:
    explicit MainVideoPanel(QWidget *parent = nullptr);

    VideoWindow *hostWindow() const override { return hostDisplay; }
    VideoWindow *candidateWindow() const override { return candidateDisplay; }
    BroadcastStandByPanel *standbyWindow() const override { return standbyPanel; }
    DocumentSharePanel *documentWindow() const override { return documentPanel; }

    VideoWindow *hostDisplay;
    VideoWindow *candidateDisplay;
    QPointer<BroadcastStandByPanel> standbyPanel;
    QPointer<DocumentSharePanel> documentPanel;
    QFrame *videoContainer;
    QWidget *videoPanel; // the video column
    QWidget *leftSpace;
    KerloTabNavigator *tab;

protected:
    void enterState(const QString &state) override;
    void changeChatVisibility(bool shown) override;
    void changeAttendeeListVisibility(bool shown) override;
    void initTab() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();
    void fitVideos();
};
