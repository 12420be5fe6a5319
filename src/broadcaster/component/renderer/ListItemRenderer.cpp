#include "broadcaster/component/renderer/ListItemRenderer.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "broadcaster/model/MenuIconType.h"

#include <QPainter>

namespace {
constexpr int kStyleDescriptionSize = 14; // "messageFontStyle"
constexpr int kLabelSize = 20;            // "menuLabel"
} // namespace

ListItemRenderer::ListItemRenderer(QObject *parent, double scaleFactor, int rowHeight)
    : QStyledItemDelegate(parent), m_scaleFactor(scaleFactor), m_rowHeight(rowHeight)
{
}

const QHash<QString, const AssetImage *> &ListItemRenderer::NAME_ICON_MAP()
{
    static const QHash<QString, const AssetImage *> map{
        {QStringLiteral("Help"), &AssetConstants::ICON_MENU_HELP()},
        {QStringLiteral("Camera"), &AssetConstants::IMAGE_SWITCH_CAMERA()},
        {QStringLiteral("Settings"), &AssetConstants::ICON_MENU_SETTINGS()},
        {QStringLiteral("Exit"), &AssetConstants::ICON_MENU_CLOSE()},
    };
    return map;
}

const AssetImage *ListItemRenderer::iconFor(const QString &name, int iconType)
{
    switch (iconType) {
    case MenuIconType::ICON_TYPE_IMAGE:
        return NAME_ICON_MAP().value(name);
    case MenuIconType::ICON_TYPE_ON:
        return &AssetConstants::ICON_MENU_ENABLE_CHAT();
    case MenuIconType::ICON_TYPE_OFF:
        return &AssetConstants::ICON_MENU_DISABLE_CHAT();
    default:
        return nullptr;
    }
}

int ListItemRenderer::descriptionPixelSize(double scaleFactor)
{
    return scaleFactor != 1 ? qRound(16 * scaleFactor) : kStyleDescriptionSize;
}

QSize ListItemRenderer::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), m_rowHeight);
}

void ListItemRenderer::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, Qt::transparent);
    // The separators: black at 50 % right under the row, white at 15 % under that.
    p->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1), QColor(0, 0, 0, 128));
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(255, 255, 255, 38));

    const int pad = qRound(14 * m_scaleFactor);
    const int iconSide = qRound(r.height() * 0.5);
    QRect text = r.adjusted(pad, 4, -(pad + iconSide + pad), -4);
    QFont label = option.font;
    label.setPixelSize(qRound(kLabelSize * m_scaleFactor));
    label.setWeight(QFont::Normal);
    QFont message = option.font;
    message.setPixelSize(descriptionPixelSize(m_scaleFactor));
    const QFontMetrics lm(label), mm(message);
    const int block = lm.height() + mm.height();
    const int top = text.top() + (text.height() - block) / 2;
    p->setPen(Qt::white);
    p->setFont(label);
    p->drawText(QRect(text.left(), top, text.width(), lm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                lm.elidedText(index.data(NameRole).toString(), Qt::ElideRight, text.width()));
    p->setPen(QColor(0xB8, 0xC4, 0xD0));
    p->setFont(message);
    p->drawText(QRect(text.left(), top + lm.height(), text.width(), mm.height()),
                Qt::AlignLeft | Qt::AlignVCenter,
                mm.elidedText(index.data(DescriptionRole).toString(), Qt::ElideRight, text.width()));

    if (const AssetImage *icon = iconFor(index.data(NameRole).toString(), index.data(IconTypeRole).toInt())) {
        const QPixmap pm = icon->pixmap(QSize(iconSide, iconSide));
        const QSize shown = pm.deviceIndependentSize().toSize();
        const QRect at(r.right() - pad - shown.width(), r.top() + (r.height() - shown.height()) / 2,
                       shown.width(), shown.height());
        p->drawPixmap(at, pm);
    }
    p->restore();
}
