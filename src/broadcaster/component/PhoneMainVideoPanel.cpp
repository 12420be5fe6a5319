/*
 * Fills the panel with the two videos, the stand-by panel or the document, as the state demands.
 * enterState() makes the last two when first needed and switches visibility, then layoutParts()
 * gives the parts their areas and fitVideos() places the two windows inside the video container.
 * Resizes, and the candidate window being shown or hidden, lead back into the same layout steps.
 * The document calls are passed on to panelState().
 */
#include "broadcaster/component/PhoneMainVideoPanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/component/BroadcastStandByPanel.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/MainPanelParts.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/model/MainPanelFitting.h"

#include <QEvent>
#include <QFrame>

PhoneMainVideoPanel::PhoneMainVideoPanel(QWidget *parent) : StreamVideoTemplate(parent)
{
    videoPanel = new QWidget(this);
    videoPanel->setObjectName(QStringLiteral("videoPanel"));
    // The two window pointers are filled in by this call, so the filters can be installed only
    // after it.
    videoContainer = MainPanelParts::makeContainer(videoPanel, &hostDisplay, &candidateDisplay,
                                                   context().role() == AppConstants::ROLE_TYPE_HOST);
    videoContainer->installEventFilter(this);
    candidateDisplay->installEventFilter(this);
    setAcceptDrops(true);
    MainPanelParts::paintGround(this);
}

void PhoneMainVideoPanel::enterState(const QString &state)
{
    // Made on the first entry into the state and kept afterwards; leaving the state just hides the
    // panel.
    if (state == MainPanelState::STATE_STANDBY && !standbyPanel)
        standbyPanel = MainPanelParts::makeStandby(this, context().config);
    if (state == MainPanelState::STATE_DOCUMENT && !documentPanel) {
        documentPanel = MainPanelParts::makeDocument(this);
        documentPanel->setContext(context());
    }
    // Played streams go on while the document shows; only the container leaves the screen.
    videoPanel->setVisible(state == MainPanelState::STATE_NORMAL);
    if (standbyPanel)
        standbyPanel->setVisible(state == MainPanelState::STATE_STANDBY);
    if (documentPanel)
        documentPanel->setVisible(state == MainPanelState::STATE_DOCUMENT);
    // Needed on the way back to the normal state too, because layoutParts() leaves the container
    // alone in the other states and its size may be out of date.
    layoutParts();
}

void PhoneMainVideoPanel::swipeDocument(bool hide)
{
    panelState()->swipeDocument(hide);
}

void PhoneMainVideoPanel::backgroundDocShare()
{
    panelState()->backgroundDocShare();
}

void PhoneMainVideoPanel::frontDocShare()
{
    panelState()->frontDocShare();
}

void PhoneMainVideoPanel::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

bool PhoneMainVideoPanel::eventFilter(QObject *watched, QEvent *event)
{
    // ShowToParent and HideToParent tell of the candidate's own visibility, even while a parent is
    // hidden. This matches the isHidden() tests in the layout, where isVisible() would be false
    // under a hidden parent.
    if (watched == videoContainer &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        fitVideos();
    else if (watched == candidateDisplay &&
             (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        layoutParts();
    return StreamVideoTemplate::eventFilter(watched, event);
}

void PhoneMainVideoPanel::layoutParts()
{
    MainPanelParts::place(videoPanel, rect());
    MainPanelParts::place(standbyPanel, rect());
    MainPanelParts::place(documentPanel, rect());
    if (currentState() != MainPanelState::STATE_NORMAL)
        return;
    const auto fit = MainPanelFitting::phone(width(), height(), !candidateDisplay->isHidden());
    // A negative container height stands for the full height of the panel.
    const int h = fit.containerHeight < 0 ? height() : fit.containerHeight;
    // A container that changes size reaches fitVideos() through the event filter. When place()
    // returns false the fit is run here, so a candidate that comes or goes is still taken into
    // account.
    if (!MainPanelParts::place(videoContainer, QRect(0, 0, width(), h)))
        fitVideos();
}

void PhoneMainVideoPanel::fitVideos()
{
    if (currentState() != MainPanelState::STATE_NORMAL)
        return;
    const QSize c = videoContainer->size();
    const auto fit = MainPanelFitting::phone(c.width(), c.height(), !candidateDisplay->isHidden());
    // With no room given to a candidate, the host window takes the whole container.
    if (fit.candidate.isEmpty()) {
        MainPanelParts::place(hostDisplay, QRect(QPoint(0, 0), QSize(c.width(), c.height())));
        return;
    }
    // Both windows share this left edge. A container 400 wide with a 320 by 240 host gives x = 40,
    // and the candidate starts at y = 240.
    const int x = (c.width() - fit.host.width()) / 2;
    MainPanelParts::place(hostDisplay, QRect(QPoint(x, 0), fit.host));
    MainPanelParts::place(candidateDisplay, QRect(QPoint(x, fit.host.height()), fit.candidate));
}
