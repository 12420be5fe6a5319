/*
 * Fills a pop-up with a MeetingList, keeps a busy indicator centred above it, and paints a
 * background picture cached for the current size.
 */
#include "broadcaster/component/MeetingListPopUp.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/component/MeetingList.h"
#include "platform/ui/BusyIndicator.h"

#include <QPainter>
#include <QVBoxLayout>

MeetingListPopUp::MeetingListPopUp(QWidget *parent, Host *host) : PopUpContainer(parent)
{
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    meetingListPopup = new MeetingList(m_content, host);
    column->addWidget(meetingListPopup);
    setContent(m_content);

    // A child of the pop-up and not of the content, so disabling the list leaves the indicator
    // enabled.
    bi = new BusyIndicator(this);
    bi->hide();
}

void MeetingListPopUp::resizeEvent(QResizeEvent *event)
{
    PopUpContainer::resizeEvent(event);
    // A 480 by 900 pop-up gives a side of 80, placed at x 200 and y 410.
    const int side = qMin(width(), height()) / 6;
    bi->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    bi->raise();
}

void MeetingListPopUp::paintEvent(QPaintEvent *)
{
    // The background is rendered once per size and then painted as a bitmap; only this pop-up keeps it.
    if (m_background.isNull() || m_background.deviceIndependentSize().toSize() != size()) {
        // Only a width greater than the height selects the first picture; a square pop-up gets the
        // phone one.
        const AssetImage &picture = width() > height() ? AssetConstants::IMAGE_BLUEBLUR_BACKGROUND()
                                                       : AssetConstants::IMAGE_BLUEBLUR_BACKGROUND_PHONE();
        m_background = picture.pixmapOnce(size(), Qt::KeepAspectRatioByExpanding);
    }
    QPainter(this).drawPixmap(rect(), m_background);
}
