/*
 * Arranges the video column, a shared document and the side tabs for the current panel state.
 * enterState creates the standby and document panels when first needed, shows the parts that
 * belong to the state and then runs both layout steps. layoutParts divides the panel into columns,
 * and fitVideos places the two windows inside the container. Outside a state change, fitVideos is
 * triggered by the event filter, when the container is resized or the candidate window is shown or
 * hidden.
 */
#include "broadcaster/component/MainVideoPanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/component/BroadcastStandByPanel.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/KerloTabNavigator.h"
#include "broadcaster/component/MainPanelParts.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/model/MainPanelFitting.h"

#include <QEvent>
#include <QFrame>

namespace {
constexpr int kGap = 6;
}

MainVideoPanel::MainVideoPanel(QWidget *parent) : StreamVideoTemplate(parent)
{
    leftSpace = new QWidget(this);
    leftSpace->setObjectName(QStringLiteral("leftSpace"));
    leftSpace->hide();
    videoPanel = new QWidget(this);
    videoPanel->setObjectName(QStringLiteral("videoPanel"));
    videoContainer = MainPanelParts::makeContainer(videoPanel, &hostDisplay, &candidateDisplay,
                                                   context().role() == AppConstants::ROLE_TYPE_HOST);
    tab = new KerloTabNavigator(this);
    tab->setObjectName(QStringLiteral("tab"));
    videoContainer->installEventFilter(this);
    candidateDisplay->installEventFilter(this);
    setAcceptDrops(true);
    MainPanelParts::paintGround(this);
}

void MainVideoPanel::changeChatVisibility(bool shown)
{
    tab->enableChat(shown);
}

void MainVideoPanel::changeAttendeeListVisibility(bool shown)
{
    tab->enableAttendeeList(shown);
}

void MainVideoPanel::initTab()
{
    tab->init();
}

void MainVideoPanel::enterState(const QString &state)
{
    if (state == MainPanelState::STATE_STANDBY && !standbyPanel)
        standbyPanel = MainPanelParts::makeStandby(this, context().config);
    if (state == MainPanelState::STATE_DOCUMENT && !documentPanel) {
        documentPanel = MainPanelParts::makeDocument(this);
        documentPanel->setContext(context());
    }
    videoPanel->setVisible(state != MainPanelState::STATE_STANDBY);
    if (standbyPanel)
        standbyPanel->setVisible(state == MainPanelState::STATE_STANDBY);
    if (documentPanel)
        documentPanel->setVisible(state == MainPanelState::STATE_DOCUMENT);
    // Both calls read currentState() and not the argument, so it must already name the new state
    // here. fitVideos is called directly because a change from standby to normal can leave the
    // container's size as it was, and then no resize event would trigger it.
    layoutParts();
    fitVideos();
}

void MainVideoPanel::resizeEvent(QResizeEvent *)
{
    // The windows are not fitted here: if the container's size changes, its own resize event
    // reaches eventFilter, which does it.
    layoutParts();
}

bool MainVideoPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == videoContainer &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        fitVideos();
    else if (watched == candidateDisplay &&
             (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        fitVideos();
    return StreamVideoTemplate::eventFilter(watched, event);
}

void MainVideoPanel::layoutParts()
{
    const bool document = currentState() == MainPanelState::STATE_DOCUMENT;
    const int W = width(), H = height();
    // A width of 1000 gives 750 for the video and 250 for the tabs, or 250, 500 and 250 with a
    // document. The tabs get what is left over, so pixels lost in the integer divisions go to
    // them: at 1001 they are 251 wide.
    const int column = document ? W / 4 : W * 3 / 4;
    const int docWidth = document ? W / 2 : 0;
    MainPanelParts::place(videoPanel, QRect(0, 0, column, H));
    MainPanelParts::place(standbyPanel, QRect(0, 0, column, H));
    MainPanelParts::place(documentPanel, QRect(column, 0, docWidth, H));
    MainPanelParts::place(tab, QRect(column + docWidth, 0, W - column - docWidth, H));
    MainPanelParts::place(videoContainer, QRect(0, 0, column, H).adjusted(kGap, kGap, -kGap, -kGap));
}

void MainVideoPanel::fitVideos()
{
    const QSize c = videoContainer->size();
    // isHidden() tells whether the candidate window itself was hidden. isVisible() would also be
    // false while only a parent is hidden.
    const bool two = !candidateDisplay->isHidden();
    if (currentState() == MainPanelState::STATE_DOCUMENT) {
        // Stacked in the narrow column; lower on an audience device.
        const double high = context().role() == AppConstants::ROLE_TYPE_AUDIENCE ? 0.35 : 0.49;
        // In a container of 238 by 588 each window is 233 by 288, or 233 by 205 for the audience.
        // Two of 288 and the gap of 6 take 582 of the 588 pixels.
        const QSize s(int(c.width() * 0.98), int(c.height() * high));
        const int x = (c.width() - s.width()) / 2;
        MainPanelParts::place(hostDisplay, QRect(QPoint(x, 0), s));
        MainPanelParts::place(candidateDisplay, QRect(QPoint(x, s.height() + kGap), s));
        return;
    }
    if (currentState() != MainPanelState::STATE_NORMAL)
        return;
    const auto fit = MainPanelFitting::tablet(c.width(), c.height(), two);
    QSize host = fit.host, candidate = fit.candidate;
    if (!fit.changed) // within the tolerance: each keeps half the row at full height
        host = candidate = QSize(c.width() / 2 - 5, c.height() - 2);
    if (!two) {
        MainPanelParts::place(
            hostDisplay,
            QRect(QPoint((c.width() - host.width()) / 2, (c.height() - host.height()) / 2), host));
        return;
    }
    // The spare width is split into three equal gaps: left, middle and right. With a container 738
    // wide and windows of 364 each, x is 3 and the candidate starts at 6 + 364 = 370. Both share
    // the y computed from the host's height.
    const int x = (c.width() - host.width() - candidate.width()) / 3;
    const int y = (c.height() - host.height()) / 2;
    MainPanelParts::place(hostDisplay, QRect(QPoint(x, y), host));
    MainPanelParts::place(candidateDisplay, QRect(QPoint(2 * x + host.width(), y), candidate));
}
