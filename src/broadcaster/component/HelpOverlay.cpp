#include "broadcaster/component/HelpOverlay.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ViewStates.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
struct Picture
{
    const AssetImage &image;
    QString caption;
};
QList<Picture> pictures()
{
    return {{AssetConstants::HELP_TAP_MENU(), QStringLiteral("Tap the menu for help, chat and camera")},
            {AssetConstants::HELP_SWIPE_LEFT(), QStringLiteral("Swipe left for the chat")},
            {AssetConstants::HELP_SWIPE_RIGHT(), QStringLiteral("Swipe right for the attendee list")},
            {AssetConstants::HELP_SWIPE_UP_DOWN(),
             QStringLiteral("Swipe up or down to hide or show a document")}};
}
} // namespace

HelpOverlay::HelpOverlay(QWidget *parent)
    : QWidget(parent),
      m_states(new ViewStates(this, {DeviceMetrics::PHONE, DeviceMetrics::TABLET, DeviceMetrics::PHONE480},
                              DeviceMetrics::PHONE))
{
    setObjectName(QStringLiteral("helpOverlay"));
    setAttribute(Qt::WA_StyledBackground, false);
    intRender();
}

QString HelpOverlay::currentState() const
{
    return m_states->currentState();
}

void HelpOverlay::intRender()
{
    m_states->setCurrentState(DeviceMetrics::current().stateName());
    update();
}

QList<int> HelpOverlay::pictureWidths() const
{
    QList<int> w{300, 300, 300, 300};
    if (currentState() == DeviceMetrics::PHONE480) {
        w[0] = 400;
        w[1] = 350;
    }
    return w;
}

void HelpOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(8, 14, 22, 215));
    const QList<Picture> pics = pictures();
    const QList<int> widths = pictureWidths();
    const double scale = DeviceMetrics::current().scaleFactor();
    QFont f = font();
    f.setPixelSize(currentState() == DeviceMetrics::PHONE480 ? 24 : 17);
    p.setFont(f);
    const int captionH = QFontMetrics(f).height() * 2;
    const int slotH = height() / int(pics.size());
    for (int i = 0; i < pics.size(); ++i) {
        const int w = qMin(int(widths[i] * scale), width() - 40);
        const int picH = qMax(40, qMin(slotH - captionH - 16, w / 2));
        // Fitted into its box by its own shape.
        const QSize shown = pics[i].image.pixmap().size().scaled(QSize(w, picH), Qt::KeepAspectRatio);
        const QPixmap pm = pics[i].image.pixmap(shown, Qt::IgnoreAspectRatio);
        const int top = i * slotH + (slotH - shown.height() - captionH) / 2;
        p.drawPixmap(QRect(QPoint((width() - shown.width()) / 2, top), shown), pm);
        p.setPen(Qt::white);
        p.drawText(QRect(20, top + shown.height() + 4, width() - 40, captionH),
                   Qt::AlignHCenter | Qt::TextWordWrap, pics[i].caption);
    }
}

void HelpOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (BroadcasterConfig *c = ApplicationCache::configuration(); c && c->firstTimeDisplayed())
        c->setFirstTimeDisplayed(false);
    HelpEvent e(HelpEvent::HELP_DISMISS);
    EventDispatcher::dispatchEvent(this, e);
}
