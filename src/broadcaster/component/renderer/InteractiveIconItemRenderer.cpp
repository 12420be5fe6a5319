#include "broadcaster/component/renderer/InteractiveIconItemRenderer.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/ViewStates.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// Layout values of the row at 240 dpi, before the scale factor.
constexpr int SIDE_GAP = 12;
constexpr int TEXT_GAP = 16;
constexpr int LINE_GAP = 4;
constexpr int VERTICAL_PAD = 10;
constexpr int SEPARATOR = 2; // a transparent line, then the white one

// The text styles of the layout.
const QColor TITLE_COLOR(Qt::white);
const QColor DESCRIPTION_COLOR(0xc9, 0xd8, 0xe6);
const QColor DESCRIPTION_TABLET_COLOR(0xd9, 0xe4, 0xee);
// The arrow's picture is drawn in this colour, which stands out from the blue background.
const QColor DECORATOR_COLOR(0xe4, 0xec, 0xf2);

bool strictlyInside(const QRect &r, const QPoint &pos)
{
    return pos.x() > r.x() && pos.x() < r.x() + r.width() && pos.y() > r.y() && pos.y() < r.y() + r.height();
}
} // namespace

InteractiveIconItemRenderer::InteractiveIconItemRenderer(QObject *parent) : QAbstractItemDelegate(parent)
{
    m_states = new ViewStates(this, {DeviceMetrics::PHONE, DeviceMetrics::PHONE480, DeviceMetrics::TABLET},
                              DeviceMetrics::PHONE);
    connect(m_states, &ViewStates::currentStateChanged, this, &InteractiveIconItemRenderer::applyState);
    applyState();
    intRender();
}

QString InteractiveIconItemRenderer::formatString(const QString &text, int limit)
{
    return MeetingListModel::formatString(text, limit);
}

void InteractiveIconItemRenderer::intRender()
{
    m_states->setCurrentState(DeviceMetrics::current().stateName());
    applyState();
}

QString InteractiveIconItemRenderer::currentState() const
{
    return m_states->currentState();
}

void InteractiveIconItemRenderer::applyState()
{
    const QString state = m_states->currentState();
    const DeviceMetrics metrics = DeviceMetrics::current();
    if (state == DeviceMetrics::PHONE) {
        m_icon = &AssetConstants::ICON_INFO_SMALL();
        m_iconSize = QSize(64, 64);
    } else if (state == DeviceMetrics::PHONE480) {
        m_icon = &AssetConstants::ICON_INFO();
        m_iconSize = QSize(95, 120);
    } else {
        m_icon = &AssetConstants::ICON_INFO();
        m_iconSize = QSize(120, 105);
    }
    if (metrics.scaleFactor() != 1) {
        m_decorator = &AssetConstants::ICON_ARROW_RIGHT();
        m_decoratorSize = QSize(metrics.scaledInt(32), metrics.scaledInt(32));
    } else if (state == DeviceMetrics::TABLET) {
        m_decorator = &AssetConstants::ICON_ARROW_RIGHT();
        m_decoratorSize = QSize(44, 44);
    } else {
        m_decorator = &AssetConstants::ICON_ARROW_RIGHT_SMALL();
        m_decoratorSize = QSize(32, 32);
    }
    emit sizeHintChanged(QModelIndex());
}

int InteractiveIconItemRenderer::gap(double size) const
{
    return DeviceMetrics::current().scaledInt(size);
}

int InteractiveIconItemRenderer::titleFontSize() const
{
    return DeviceMetrics::current().scaledInt(m_states->currentState() == DeviceMetrics::TABLET ? 27 : 22);
}

qreal InteractiveIconItemRenderer::messageFontSize() const
{
    const DeviceMetrics metrics = DeviceMetrics::current();
    if (metrics.scaleFactor() != 1)
        return metrics.fontSize(17);
    return m_states->currentState() == DeviceMetrics::TABLET ? 20 : 17;
}

QFont InteractiveIconItemRenderer::titleFont() const
{
    QFont f;
    f.setPixelSize(titleFontSize());
    f.setBold(true);
    return f;
}

QFont InteractiveIconItemRenderer::messageFont() const
{
    QFont f;
    f.setPixelSize(qRound(messageFontSize())); // 25.5 at scale 1.5 draws at 26
    return f;
}

QRect InteractiveIconItemRenderer::iconRect(const QRect &row) const
{
    return QRect(
        QPoint(row.x() + gap(SIDE_GAP), row.y() + (row.height() - SEPARATOR - m_iconSize.height()) / 2),
        m_iconSize);
}

QRect InteractiveIconItemRenderer::decoratorRect(const QRect &row) const
{
    return QRect(QPoint(row.x() + row.width() - gap(SIDE_GAP) - m_decoratorSize.width(),
                        row.y() + (row.height() - SEPARATOR - m_decoratorSize.height()) / 2),
                 m_decoratorSize);
}

InteractiveIconItemRenderer::Hit InteractiveIconItemRenderer::hitTest(const QRect &row,
                                                                      const QPoint &pos) const
{
    if (m_icon && strictlyInside(iconRect(row), pos))
        return Hit::Icon;
    if (m_decorator && strictlyInside(decoratorRect(row), pos))
        return Hit::Decorator;
    return Hit::Label;
}

int InteractiveIconItemRenderer::rowHeight() const
{
    const int textHeight =
        QFontMetrics(titleFont()).height() + gap(LINE_GAP) + QFontMetrics(messageFont()).height();
    const int content = qMax(qMax(m_iconSize.height(), m_decoratorSize.height()), textHeight);
    return content + 2 * gap(VERTICAL_PAD) + SEPARATOR;
}

QSize InteractiveIconItemRenderer::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(qMax(option.rect.width(), 1), rowHeight());
}

void InteractiveIconItemRenderer::paint(QPainter *p, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // No background, selection, hover or focus of its own: only the row's pictures and texts.
    const QRect row = option.rect;
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->setRenderHint(QPainter::Antialiasing);
    // Pictures keep their proportions, centred in their boxes; the boxes are what a tap hits.
    auto fitted = [](const AssetImage *image, const QRect &box, QPixmap &pm) {
        pm = image->pixmap(box.size(), Qt::KeepAspectRatio);
        const QSize shown = pm.deviceIndependentSize().toSize();
        return QRect(box.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
    };
    QPixmap pm;
    const QRect icon = iconRect(row);
    const QRect arrow = decoratorRect(row);
    if (m_icon) {
        const QRect at = fitted(m_icon, icon, pm);
        p->drawPixmap(at, pm);
    }
    if (m_decorator) {
        const QRect at = fitted(m_decorator, arrow, pm);
        QPainter tint(&pm);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(pm.rect(), DECORATOR_COLOR);
        tint.end();
        p->drawPixmap(at, pm);
    }

    const int left = icon.right() + 1 + gap(TEXT_GAP);
    const int textWidth = qMax(0, arrow.left() - gap(TEXT_GAP) - left);
    const QFont title = titleFont();
    const QFont message = messageFont();
    const QFontMetrics titleMetrics(title);
    const QFontMetrics messageMetrics(message);
    const int block = titleMetrics.height() + gap(LINE_GAP) + messageMetrics.height();
    int y = row.y() + (row.height() - SEPARATOR - block) / 2;

    // Texts are drawn as plain text; a line too long for the row is elided at its end.
    p->setFont(title);
    p->setPen(TITLE_COLOR);
    p->drawText(QRect(left, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                titleMetrics.elidedText(index.data(MeetingListModel::LabelRole).toString(), Qt::ElideRight,
                                        textWidth));
    y += titleMetrics.height() + gap(LINE_GAP);
    p->setFont(message);
    p->setPen(m_states->currentState() == DeviceMetrics::TABLET ? DESCRIPTION_TABLET_COLOR
                                                                : DESCRIPTION_COLOR);
    p->drawText(QRect(left, y, textWidth, messageMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                messageMetrics.elidedText(index.data(MeetingListModel::MessageRole).toString(),
                                          Qt::ElideRight, textWidth));

    QColor line(Qt::white);
    line.setAlphaF(0.4);
    p->fillRect(QRect(row.x(), row.bottom(), row.width(), 1), line);
    p->restore();
}
