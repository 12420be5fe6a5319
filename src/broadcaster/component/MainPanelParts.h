#pragma once

#include <QRect>

class BroadcasterConfig;
class BroadcastStandByPanel;
class DocumentSharePanel;
class QFrame;
class QWidget;
class VideoWindow;

// What the phone and tablet main-panel layouts build alike: the two windows in their bordered
// container, the state parts made on first need, and geometry applied only when it changes.
class MainPanelParts
{
public:
    MainPanelParts() = delete;

    static QFrame *makeContainer(QWidget *parent, VideoWindow **host, VideoWindow **candidate, bool hostRole);
    static BroadcastStandByPanel *makeStandby(QWidget *parent, BroadcasterConfig *config);
    static DocumentSharePanel *makeDocument(QWidget *parent);
    // The panel's own dark ground behind the windows.
    static void paintGround(QWidget *panel);
    // Returns whether the geometry changed.
    static bool place(QWidget *w, const QRect &r);
};
