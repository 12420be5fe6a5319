#include "broadcaster/android/views/MeetingPlaceholderView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/ApplicationCache.h"

#include <QLabel>
#include <QPainter>

MeetingPlaceholderView::MeetingPlaceholderView(QWidget *parent) : View(parent)
{
    setActionBarVisible(false);
    m_logo = new QLabel(this);
    m_logo->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(this);
    m_detail = new QLabel(this);
    for (QLabel *l : {m_title, m_detail}) {
        // Titles and names come from the network and other users: never markup.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }
    refresh();
}

void MeetingPlaceholderView::activate()
{
    refresh();
}

void MeetingPlaceholderView::refresh()
{
    const BroadcasterConfig *config = ApplicationCache::configuration();
    if (!config)
        return;
    m_title->setText(config->broadcastTitle);
    QString role;
    switch (config->userType()) {
    case AppConstants::ROLE_TYPE_HOST:
        role = QStringLiteral("host");
        break;
    case AppConstants::ROLE_TYPE_CANDIDATE:
        role = QStringLiteral("guest");
        break;
    default:
        role = QStringLiteral("audience member");
        break;
    }
    m_detail->setText(QStringLiteral("You have joined as %1, %2.").arg(config->userName, role));
}

void MeetingPlaceholderView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    const double s = ApplicationCache::scaleFactor();
    const QSize logo = QSize(qRound(200 * s), qRound(200 * s));
    const int top = height() / 2 - logo.height();
    m_logo->setGeometry((width() - logo.width()) / 2, qMax(0, top), logo.width(), logo.height());
    m_logo->setPixmap(AssetConstants::IMAGE_STANDBY_TOWER().pixmap(logo));
    QFont f = font();
    f.setPixelSize(qRound(30 * s));
    f.setBold(true);
    m_title->setFont(f);
    f.setPixelSize(qRound(20 * s));
    f.setBold(false);
    m_detail->setFont(f);
    const int y = m_logo->geometry().bottom() + qRound(24 * s);
    m_title->setGeometry(qRound(width() * 0.1), y, qRound(width() * 0.8), qRound(80 * s));
    m_detail->setGeometry(qRound(width() * 0.1), y + qRound(84 * s), qRound(width() * 0.8), qRound(60 * s));
}

void MeetingPlaceholderView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const AssetImage &bg = width() >= height() ? AssetConstants::IMAGE_BLUEBLUR_BACKGROUND2()
                                               : AssetConstants::IMAGE_BLUEBLUR_BACKGROUND2_PHONE();
    p.drawPixmap(rect(), bg.pixmap(size(), Qt::KeepAspectRatioByExpanding));
}
