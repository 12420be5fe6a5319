#include "broadcaster/component/renderer/InteractiveIconItemRenderer.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/event/ListDecoratorClickEvent.h"
#include "broadcaster/event/ListIconClickEvent.h"
#include "broadcaster/event/ListLabelClickEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ViewStates.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QString PHONE = QStringLiteral("phone");
const QString PHONE480 = QStringLiteral("phone480");
const QString TABLET = QStringLiteral("tablet");

// Layout values of the row at 240 dpi.
constexpr int SIDE_GAP = 12;
constexpr int TEXT_GAP = 16;
constexpr int LINE_GAP = 4;
constexpr int VERTICAL_PAD = 10;
constexpr int SEPARATOR = 2; // a transparent line, then the white one

// The text styles of the layout.
const QColor TITLE_COLOR(Qt::white);
const QColor DESCRIPTION_COLOR(0xc9, 0xd8, 0xe6);
const QColor DESCRIPTION_TABLET_COLOR(0xd9, 0xe4, 0xee);

qreal scaleFactor()
{
    return ApplicationCache::scaleFactor();
}
} // namespace

InteractiveIconItemRenderer::InteractiveIconItemRenderer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    m_states = new ViewStates(this, {PHONE, PHONE480, TABLET}, PHONE);
    connect(m_states, &ViewStates::currentStateChanged, this, &InteractiveIconItemRenderer::applyState);
    applyState();
    intRender();
}

void InteractiveIconItemRenderer::setData(const Meeting &meeting)
{
    m_label = formatString(meeting.title, LABEL_LENGTH_CUT_OFF);
    m_message = formatString(meeting.description, MESSAGE_LENGTH_CUT_OFF);
    updateGeometry();
    update();
}

QString InteractiveIconItemRenderer::formatString(const QString &text, int limit)
{
    if (text.size() > limit)
        return text.left(limit) + QStringLiteral("...");
    return text;
}

void InteractiveIconItemRenderer::intRender()
{
    const BroadcasterConfig *config = ApplicationCache::configuration();
    const bool phone = !config || config->deviceType() == AppConstants::DEVICE_TYPE_PHONE;
    if (!phone)
        m_states->setCurrentState(TABLET);
    else if (scaleFactor() == AppConstants::SCALE_FACTOR_DPI480)
        m_states->setCurrentState(PHONE480);
    else
        m_states->setCurrentState(PHONE);
    applyState();
}

QString InteractiveIconItemRenderer::currentState() const
{
    return m_states->currentState();
}

void InteractiveIconItemRenderer::applyState()
{
    const QString state = m_states->currentState();
    const qreal scale = scaleFactor();
    if (state == PHONE) {
        m_icon = &AssetConstants::ICON_INFO_SMALL();
        m_iconSize = QSize(64, 64);
    } else if (state == PHONE480) {
        m_icon = &AssetConstants::ICON_INFO();
        m_iconSize = QSize(95, 120);
    } else {
        m_icon = &AssetConstants::ICON_INFO();
        m_iconSize = QSize(120, 105);
    }
    if (scale != 1) {
        m_decorator = &AssetConstants::ICON_ARROW_RIGHT();
        m_decoratorSize = QSize(qRound(32 * scale), qRound(32 * scale));
    } else if (state == TABLET) {
        m_decorator = &AssetConstants::ICON_ARROW_RIGHT();
        m_decoratorSize = QSize(44, 44);
    } else {
        m_decorator = &AssetConstants::ICON_ARROW_RIGHT_SMALL();
        m_decoratorSize = QSize(32, 32);
    }
    updateGeometry();
    update();
}

int InteractiveIconItemRenderer::titleFontSize() const
{
    return m_states->currentState() == TABLET ? 27 : 22;
}

qreal InteractiveIconItemRenderer::messageFontSize() const
{
    const qreal scale = scaleFactor();
    if (scale != 1)
        return 17 * scale;
    return m_states->currentState() == TABLET ? 20 : 17;
}

QFont InteractiveIconItemRenderer::titleFont() const
{
    QFont f = font();
    f.setPixelSize(titleFontSize());
    f.setBold(true);
    return f;
}

QFont InteractiveIconItemRenderer::messageFont() const
{
    QFont f = font();
    // Fractional pixel sizes (25.5 at scale 1.5) go through the point size.
    f.setPointSizeF(messageFontSize() * 72.0 / logicalDpiY());
    return f;
}

QRect InteractiveIconItemRenderer::iconRect() const
{
    return QRect(QPoint(SIDE_GAP, (height() - SEPARATOR - m_iconSize.height()) / 2), m_iconSize);
}

QRect InteractiveIconItemRenderer::decoratorRect() const
{
    return QRect(QPoint(width() - SIDE_GAP - m_decoratorSize.width(),
                        (height() - SEPARATOR - m_decoratorSize.height()) / 2),
                 m_decoratorSize);
}

QSize InteractiveIconItemRenderer::sizeHint() const
{
    const int textHeight =
        QFontMetrics(titleFont()).height() + LINE_GAP + QFontMetrics(messageFont()).height();
    const int content = qMax(qMax(m_iconSize.height(), m_decoratorSize.height()), textHeight);
    return QSize(m_iconSize.width() + m_decoratorSize.width() + 2 * SIDE_GAP + 2 * TEXT_GAP + 200,
                 content + 2 * VERTICAL_PAD + SEPARATOR);
}

void InteractiveIconItemRenderer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // Pictures keep their proportions, centred in their boxes; the boxes are what a tap hits.
    auto drawFitted = [&p](const AssetImage *image, const QRect &box) {
        if (!image)
            return;
        const QPixmap pm = image->pixmap(box.size(), Qt::KeepAspectRatio);
        const QSize shown = pm.deviceIndependentSize().toSize();
        p.drawPixmap(QRect(box.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), pm);
    };
    drawFitted(m_icon, iconRect());
    drawFitted(m_decorator, decoratorRect());

    const QRect icon = iconRect();
    const QRect arrow = decoratorRect();
    const int left = icon.right() + 1 + TEXT_GAP;
    const int textWidth = qMax(0, arrow.left() - TEXT_GAP - left);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics messageMetrics(messageFont());
    const int block = titleMetrics.height() + LINE_GAP + messageMetrics.height();
    int y = (height() - SEPARATOR - block) / 2;

    // Texts are drawn as plain text; a line too long for the row is elided at its end.
    p.setFont(titleFont());
    p.setPen(TITLE_COLOR);
    p.drawText(QRect(left, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(m_label, Qt::ElideRight, textWidth));
    y += titleMetrics.height() + LINE_GAP;
    p.setFont(messageFont());
    p.setPen(m_states->currentState() == TABLET ? DESCRIPTION_TABLET_COLOR : DESCRIPTION_COLOR);
    p.drawText(QRect(left, y, textWidth, messageMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               messageMetrics.elidedText(m_message, Qt::ElideRight, textWidth));

    QColor line(Qt::white);
    line.setAlphaF(0.4);
    p.fillRect(QRect(0, height() - 1, width(), 1), line);
}

void InteractiveIconItemRenderer::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void InteractiveIconItemRenderer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept(); // the tap goes no further than this row
    const bool tapped =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tapped)
        tap(event->position().toPoint());
}

void InteractiveIconItemRenderer::tap(const QPoint &pos)
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            const QModelIndex index = view->indexAt(mapTo(view->viewport(), pos));
            if (index.isValid())
                view->setCurrentIndex(index);
            break;
        }
    }
    auto strictlyInside = [&pos](const QRect &r, bool present) {
        return present && pos.x() > r.x() && pos.x() < r.x() + r.width() && pos.y() > r.y() &&
               pos.y() < r.y() + r.height();
    };
    if (strictlyInside(iconRect(), m_icon != nullptr)) {
        ListIconClickEvent e;
        EventDispatcher::dispatchEvent(this, e);
    } else if (strictlyInside(decoratorRect(), m_decorator != nullptr)) {
        ListDecoratorClickEvent e;
        EventDispatcher::dispatchEvent(this, e);
    } else {
        ListLabelClickEvent e;
        EventDispatcher::dispatchEvent(this, e);
    }
}
