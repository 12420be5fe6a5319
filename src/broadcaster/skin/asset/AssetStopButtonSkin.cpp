/*
 * Shows a stop picture on a label that attached() creates and layout() sizes and centres on each
 * pass.
 */
#include "broadcaster/skin/asset/AssetStopButtonSkin.h"

#include "broadcaster/AssetConstants.h"

#include <QLabel>

AssetStopButtonSkin::AssetStopButtonSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    setTintEnabled(true);
    setMinimumSize(QSize(24, 24));
    setStateOpacity(QStringLiteral("disabled"), 1);
}

void AssetStopButtonSkin::attached()
{
    ButtonSkinBase::attached();
    m_symbol = new QLabel(hostComponent());
    m_symbol->setObjectName(QStringLiteral("stopSymbol"));
    // Clicks must pass through the label to the button underneath.
    m_symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_symbol->setStyleSheet(QStringLiteral("background: transparent;"));
    addPart(QStringLiteral("stopSymbol"), m_symbol);
}

void AssetStopButtonSkin::layout(const QRect &rect)
{
    ButtonSkinBase::layout(rect);
    // There is nothing to place until attached() has made the label.
    if (!m_symbol)
        return;
    const int side = qMin(rect.width(), rect.height()) * 3 / 5;
    // QRect::center() rounds down for even sizes, hence the + 1: a 34 pixel square gives side 20
    // and x = 16 - 10 + 1 = 7, leaving 7 pixels on both sides.
    const QRect box(rect.center().x() - side / 2 + 1, rect.center().y() - side / 2 + 1, side, side);
    m_symbol->setGeometry(box);
    if (side > 0)
        m_symbol->setPixmap(AssetConstants::IMAGE_VIDEOPLAYER_STOP().pixmap(box.size()));
}
