#include "broadcaster/skin/GenericButtonSkin.h"

#include "broadcaster/AssetImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

GenericButtonSkin::GenericButtonSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    addStateElement(QStringLiteral("createSymbol"), pushStates(),
                    [this](QWidget *host) { return makeSymbolGroup(host, m_buttonIcon); });
}

void GenericButtonSkin::attached()
{
    ButtonSkinBase::attached();
    setTintEnabled(true);
}

void GenericButtonSkin::setButtonIcon(const AssetImage *icon)
{
    if (icon == m_buttonIcon)
        return;
    m_buttonIcon = icon;
    if (QWidget *group = createSymbol()) {
        showPicture(group, icon);
        if (hostComponent())
            layout(hostComponent()->rect());
    }
    emit buttonIconChanged();
}

QWidget *GenericButtonSkin::makeSymbolGroup(QWidget *parent, const AssetImage *picture)
{
    auto *group = new QWidget(parent);
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(group);
    image->setObjectName(QStringLiteral("image"));
    image->setAlignment(Qt::AlignCenter);
    row->addWidget(image);
    showPicture(group, picture);
    return group;
}

void GenericButtonSkin::showPicture(QWidget *group, const AssetImage *picture)
{
    if (auto *image = group->findChild<QLabel *>(QStringLiteral("image"))) {
        image->setPixmap(picture ? picture->pixmap() : QPixmap());
    }
}

void GenericButtonSkin::centre(QWidget *group, const QRect &rect)
{
    if (!group)
        return;
    // A picture larger than the rectangle is shown smaller, keeping its shape.
    auto *image = group->findChild<QLabel *>(QStringLiteral("image"));
    const QSize natural =
        image && !image->pixmap().isNull() ? image->pixmap().deviceIndependentSize().toSize() : QSize(0, 0);
    const QSize room = rect.size() - QSize(8, 8);
    const QSize s = natural.width() > room.width() || natural.height() > room.height()
                        ? natural.scaled(room.expandedTo(QSize(0, 0)), Qt::KeepAspectRatio)
                        : natural;
    if (image) {
        image->setScaledContents(true);
        image->setFixedSize(s);
    }
    group->setGeometry(QRect(rect.center() - QPoint(s.width() / 2, s.height() / 2), s));
}

void GenericButtonSkin::layout(const QRect &rect)
{
    centre(createSymbol(), rect);
}

void GenericButtonSkin::paintRectangle(QPainter &painter, const QRect &rect)
{
    // Light greys around 0xCCCCCC, so that the tint turns the rectangle into the chrome colour.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(0xe0, 0xe0, 0xe0));
    face.setColorAt(1, QColor(0xb8, 0xb8, 0xb8));
    painter.setPen(QPen(QColor(0x96, 0x96, 0x96), 1));
    painter.setBrush(face);
    const qreal radius = qMin(8.0, r.height() / 6);
    painter.drawRoundedRect(r, radius, radius);
}

void GenericButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    paintRectangle(painter, rect);
}
