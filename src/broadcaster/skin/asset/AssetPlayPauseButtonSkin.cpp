/*
 * Builds the two symbol labels of a toggle button and paints the rounded ground behind them. The
 * constructor ties one label factory to the four unselected states and the other to their
 * "AndSelected" twins. Each factory leaves the full-size picture on its label, and layout() scales
 * it to the button's size.
 */
#include "broadcaster/skin/asset/AssetPlayPauseButtonSkin.h"

#include "broadcaster/AssetConstants.h"

#include <QLabel>
#include <QPainter>

namespace {
QWidget *symbol(QWidget *host, const char *name, const AssetImage &picture)
{
    auto *label = new QLabel(host);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    // The unscaled pixmap stays on the label as a property, so each layout scales from the
    // original and repeated resizing does not blur it.
    label->setProperty("picture", QVariant::fromValue(picture.pixmap()));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}
} // namespace

AssetPlayPauseButtonSkin::AssetPlayPauseButtonSkin(QObject *parent) : ButtonSkinBase(States::Toggle, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    setTintEnabled(true);
    setMinimumSize(QSize(28, 24));
    const QStringList unselected{"up", "over", "down", "disabled"};
    QStringList selected;
    for (const QString &s : unselected)
        selected << s + QStringLiteral("AndSelected");
    addStateElement(QStringLiteral("playSymbol"), unselected, [](QWidget *host) {
        return symbol(host, "playSymbol", AssetConstants::IMAGE_VIDEOPLAYER_PLAY());
    });
    addStateElement(QStringLiteral("pauseSymbol"), selected, [](QWidget *host) {
        return symbol(host, "pauseSymbol", AssetConstants::IMAGE_VIDEOPLAYER_PAUSE());
    });
}

void AssetPlayPauseButtonSkin::layout(const QRect &rect)
{
    ButtonSkinBase::layout(rect);
    const int side = qMin(rect.width(), rect.height()) * 3 / 5;
    // center() rounds down for even sizes, hence the + 1: a 28 x 24 button has side 14 and centre
    // (13, 11), so the box starts at (7, 5) with equal margins.
    const QRect box(rect.center().x() - side / 2 + 1, rect.center().y() - side / 2 + 1, side, side);
    for (QWidget *w : {playSymbol(), pauseSymbol()}) {
        auto *label = qobject_cast<QLabel *>(w);
        // A symbol that has not been made yet is null here and is passed over.
        if (!label)
            continue;
        label->setGeometry(box);
        const QPixmap picture = label->property("picture").value<QPixmap>();
        if (!picture.isNull() && side > 0)
            label->setPixmap(picture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void AssetPlayPauseButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 180), 1));
    painter.setBrush(groundColor());
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}
