#include "broadcaster/component/renderer/SectionListItemRenderer.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/component/SectionList.h"
#include "broadcaster/model/Asset.h"
#include "broadcaster/util/AppFonts.h"

#include <QPainter>

namespace {

const AssetImage *iconFor(const QString &mimeType)
{
    const QString name = Asset::iconOf(mimeType);
    if (name == Asset::ICON_ACCESS)
        return &AssetConstants::ICON_ACCESS();
    if (name == Asset::ICON_DOC)
        return &AssetConstants::ICON_DOC();
    if (name == Asset::ICON_EXCEL)
        return &AssetConstants::ICON_EXCEL();
    if (name == Asset::ICON_PPT)
        return &AssetConstants::ICON_PPT();
    if (name == Asset::ICON_PDF)
        return &AssetConstants::ICON_PDF();
    if (name == Asset::ICON_IMAGE)
        return &AssetConstants::ICON_IMAGE();
    if (name == Asset::ICON_VIDEO)
        return &AssetConstants::ICON_VIDEO();
    if (name == Asset::ICON_AUDIO)
        return &AssetConstants::ICON_AUDIO();
    return nullptr;
}

} // namespace

SectionListItemRenderer::SectionListItemRenderer(QObject *parent) : QStyledItemDelegate(parent) {}

QSize SectionListItemRenderer::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool header = !index.data(SectionList::SECTION_ROLE).toString().isEmpty();
    return QSize(option.rect.width(), int((header ? 36 : 64) * m_scale));
}

void SectionListItemRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = option.rect;
    const QString section = index.data(SectionList::SECTION_ROLE).toString();
    const bool selected = option.state & QStyle::State_Selected;
    if (!section.isEmpty()) {
        painter->fillRect(r, m_sectionBackground);
        painter->setPen(QColor(0xff, 0xff, 0xff));
        painter->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, headerFontSize()));
        painter->drawText(r.adjusted(int(14 * m_scale), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, section);
    } else {
        painter->fillRect(r, selected ? QColor(0xc9, 0xd6, 0xe1) : QColor(0xf7, 0xf7, 0xf7));
        const int side = int(40 * m_scale);
        int x = r.left() + int(14 * m_scale);
        if (const AssetImage *icon = iconFor(index.data(SectionList::MIME_ROLE).toString())) {
            const QRect box(x, r.top() + (r.height() - side) / 2, side, side);
            painter->drawPixmap(box, icon->pixmap(box.size()));
        }
        x += side + int(14 * m_scale);
        painter->setPen(QColor(0x66, 0x66, 0x66));
        painter->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, 22 * m_scale));
        const QRect text(x, r.top(), r.right() - x - int(10 * m_scale), r.height());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                            Qt::ElideRight, text.width()));
    }
    // The two lines just below the row: dark, then light.
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1), QColor(0, 0, 0, int(0.35 * 255)));
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(255, 255, 255, int(0.15 * 255)));
    painter->restore();
}
