/*
 * Creates the widgets that a main panel shows and gives them the object names they are found by,
 * along with two small helpers for geometry and background. It keeps no state: the parts go back
 * to the caller, parented to the widget passed in.
 */
#include "broadcaster/component/MainPanelParts.h"

#include "broadcaster/component/BroadcastStandByPanel.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/VideoWindow.h"

#include <QFrame>
#include <QPalette>

QFrame *MainPanelParts::makeContainer(QWidget *parent, VideoWindow **host, VideoWindow **candidate,
                                      bool hostRole)
{
    auto *container = new QFrame(parent);
    container->setObjectName(QStringLiteral("videoContainer"));
    container->setFrameShape(QFrame::NoFrame);
    *host = new VideoWindow(container);
    (*host)->setObjectName(QStringLiteral("hostDisplay"));
    *candidate = new VideoWindow(container);
    (*candidate)->setObjectName(QStringLiteral("candidateDisplay"));
    // Only the host mutes the candidate on air.
    (*candidate)->setShowControl(hostRole);
    (*candidate)->hide();
    return container;
}

BroadcastStandByPanel *MainPanelParts::makeStandby(QWidget *parent, BroadcasterConfig *config)
{
    auto *p = new BroadcastStandByPanel(parent, config);
    p->setObjectName(QStringLiteral("standbyPanel"));
    return p;
}

DocumentSharePanel *MainPanelParts::makeDocument(QWidget *parent)
{
    auto *p = new DocumentSharePanel(parent);
    p->setObjectName(QStringLiteral("documentPanel"));
    return p;
}

// A null widget is accepted and counts as unchanged, so a layout can pass parts that have not been
// made yet.
bool MainPanelParts::place(QWidget *w, const QRect &r)
{
    if (!w || w->geometry() == r)
        return false;
    w->setGeometry(r);
    return true;
}

void MainPanelParts::paintGround(QWidget *panel)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(0x0d, 0x14, 0x1c));
    panel->setPalette(p);
    // A plain child widget does not paint its palette's window colour unless this is set.
    panel->setAutoFillBackground(true);
}
