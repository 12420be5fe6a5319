#include "broadcaster/component/MobilePopUp.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/event/ConfirmEvent.h"
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"
#include "broadcaster/skin/MobilePopUpSkin.h"
#include "broadcaster/skin/SimpleButtonColorSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinPart.h"
#include "platform/ui/SkinnableButton.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kAccent = QColor::fromRgb(AppConstants::ACCENT_COLOR);
const QColor kAccentLight = QColor::fromRgb(AppConstants::ACCENT_COLOR_LIGHT);
// Far more than a pop-up can show; keeps fitting a huge text cheap.
constexpr int kMaxShownCharacters = 2000;

// Sizes are authored for 240 dpi and grow with the app's scale factor.
double px(double size)
{
    return DeviceMetrics::current().scaled(size);
}

// The texts at the sizes of the app's text styles: the message as a list row's description, the
// buttons as its bold title line.
constexpr double kMessageFontSize = 18;
constexpr double kButtonFontSize = 18;

void paintCard(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = px(10);
    const double shadow = px(3);
    const QRectF outer = QRectF(rect).adjusted(0.5, 0.5, -0.5 - shadow, -0.5 - shadow);
    // A soft shadow below and to the right lifts the card off the dimmed screen.
    for (int i = 1; i <= 3; ++i) {
        QPainterPath layer;
        layer.addRoundedRect(outer.translated(shadow * i / 3, shadow * i / 3), radius, radius);
        painter.fillPath(layer, QColor(0, 0, 0, 28));
    }
    QPainterPath path;
    path.addRoundedRect(outer, radius, radius);
    QLinearGradient fill(outer.topLeft(), outer.bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    fill.setColorAt(1, QColor(0xEE, 0xF2, 0xF6));
    painter.fillPath(path, fill);
    painter.setPen(QPen(kAccentLight, 1));
    painter.drawPath(path);
    // An accent strip along the top edge.
    QPainterPath strip;
    strip.addRoundedRect(QRectF(outer.left(), outer.top(), outer.width(), radius * 2), radius, radius);
    QPainterPath band;
    band.addRect(QRectF(outer.left(), outer.top(), outer.width(), px(4)));
    painter.fillPath(strip.intersected(band), kAccent);
}

void paintPicture(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = qMin(rect.width(), rect.height());
    const QRectF circle(rect.center().x() - side / 2 + 0.5, rect.center().y() - side / 2 + 0.5, side - 1,
                        side - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawEllipse(circle);
    // An "i" in white: a dot over a stem.
    painter.setBrush(Qt::white);
    const double unit = side / 10;
    painter.drawEllipse(QPointF(circle.center().x(), circle.top() + unit * 2.8), unit * 0.9, unit * 0.9);
    painter.drawRoundedRect(
        QRectF(circle.center().x() - unit * 0.75, circle.top() + unit * 4.4, unit * 1.5, unit * 3.9),
        unit * 0.5, unit * 0.5);
}

// The caption buttons of the app's other pop-ups: OK in the blue of the quit chooser's Quit with a
// white caption, Cancel in its light grey with a dark one.
SkinnableButton *captionButton(const QString &name, const QString &caption, SimpleButtonColorSkin *skin,
                               const QString &captionColour, QWidget *parent)
{
    auto *button = new SkinnableButton(SkinnableButton::Kind::PushButton, parent);
    button->setObjectName(name);
    button->setSkin(skin);
    button->setLabel(caption);
    button->setStyle(QStringLiteral("cornerRadius"), qRound(px(6)));
    button->setStyle(QStringLiteral("color"), captionColour);
    const QFont font = AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, px(kButtonFontSize));
    button->setFont(font);
    if (skin->labelDisplay())
        skin->labelDisplay()->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MobilePopUp::MobilePopUp(QWidget *parent) : PopUpContainer(parent)
{
    AppFonts::registerFamilies();
    setSkin(new MobilePopUpSkin);
    setStyle(QStringLiteral("backgroundAlpha"), 0);

    // The card is painted only where its content is: a short message leaves no empty band.
    m_card =
        new SkinPart(nullptr, [this](QPainter &painter, const QRect &) { paintCard(painter, m_cardRect); });
    m_picture = new SkinPart(m_card, paintPicture);
    m_messageLabel = new QLabel(m_card);
    // Messages can carry text from the network or other users: never markup.
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_messageLabel->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, px(kMessageFontSize)));
    m_messageLabel->setStyleSheet(QStringLiteral("color: #23374c; background: transparent;"));
    m_messageLabel->setText(m_message);

    m_buttonRow = new QWidget(m_card);
    m_okButton = captionButton(QStringLiteral("okButton"), QStringLiteral("OK"), new ButtonSimpleBlueSkin,
                               QStringLiteral("0xffffff"), m_buttonRow);
    auto *cancelSkin = new SimpleButtonColorSkin;
    cancelSkin->setColorString(QStringLiteral("0xdfe5ea"));
    m_cancelButton = captionButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"), cancelSkin,
                                   QStringLiteral("0x23374c"), m_buttonRow);
    m_cancelButton->hide();
    connect(m_okButton, &SkinnableButton::clicked, this, &MobilePopUp::onOk);
    connect(m_cancelButton, &SkinnableButton::clicked, this, &MobilePopUp::onCancel);
    m_card->installEventFilter(this);

    setContent(m_card);
    layoutContent();
}

void MobilePopUp::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    layoutContent();
    emit messageChanged(message);
}

void MobilePopUp::setIncludeCancel(bool includeCancel)
{
    if (includeCancel == m_includeCancel)
        return;
    m_includeCancel = includeCancel;
    m_okHalfWidth = true;
    m_cancelButton->setVisible(includeCancel);
    layoutContent();
    emit includeCancelChanged(includeCancel);
}

void MobilePopUp::onOk()
{
    if (!isOpen() || isClosing())
        return;
    close(true);
    ConfirmEvent confirm;
    EventDispatcher::dispatchEvent(this, confirm);
}

void MobilePopUp::onCancel()
{
    if (!isOpen() || isClosing())
        return;
    close(false);
}

void MobilePopUp::resizeEvent(QResizeEvent *event)
{
    PopUpContainer::resizeEvent(event);
    layoutContent();
}

bool MobilePopUp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_card && event->type() == QEvent::Resize)
        layoutContent();
    return PopUpContainer::eventFilter(watched, event);
}

void MobilePopUp::layoutContent()
{
    if (!m_card)
        return;
    // The card leaves room for its shadow at the right and the bottom.
    const int shadow = qRound(px(3));
    const QRect area = m_card->rect().adjusted(0, 0, -shadow, -shadow);
    const int margin = qRound(px(12));
    const int gap = qRound(px(10));
    const int buttonHeight = qMin(qRound(px(40)), qMax(0, area.height() / 2 - margin));
    const int pictureSide = qMin(qRound(px(38)), qMax(0, area.height() - buttonHeight - 3 * margin));
    const int textLeft = margin + pictureSide + gap;
    const int textWidth = qMax(0, area.width() - textLeft - margin);

    // The card is as tall as the message needs, at most the pop-up's box, and centred in it.
    const int accent = qRound(px(4));
    const int textRoom = qMax(0, area.height() - 2 * margin - accent - gap - buttonHeight);
    const QFontMetrics metrics(m_messageLabel->font());
    const int wanted =
        metrics.boundingRect(QRect(0, 0, qMax(1, textWidth), 1 << 20), Qt::TextWordWrap, m_message.left(2000))
            .height();
    const int textHeight = qMin(textRoom, qMax(pictureSide, wanted));
    const int cardHeight = qMin(area.height(), 2 * margin + accent + textHeight + gap + buttonHeight);
    const int cardTop = (area.height() - cardHeight) / 2;
    m_cardRect = QRect(0, cardTop, m_card->width(), cardHeight + shadow);

    const QRect row(margin, cardTop + cardHeight - margin - buttonHeight, qMax(0, area.width() - 2 * margin),
                    buttonHeight);
    m_buttonRow->setGeometry(row);
    const int half = (row.width() - gap) / 2;
    const int okWidth = m_okHalfWidth ? half : row.width();
    if (m_includeCancel) {
        m_okButton->setGeometry(0, 0, okWidth, buttonHeight);
        m_cancelButton->setGeometry(row.width() - half, 0, half, buttonHeight);
    } else {
        m_okButton->setGeometry((row.width() - okWidth) / 2, 0, okWidth, buttonHeight);
    }

    const int textTop = cardTop + margin + accent;
    m_picture->setGeometry(margin, textTop + (textHeight - pictureSide) / 2, pictureSide, pictureSide);
    m_messageLabel->setGeometry(textLeft, textTop, textWidth, textHeight);
    fitMessage();
    m_card->update();
}

void MobilePopUp::fitMessage()
{
    // A message can be a whole page from a server: what does not fit ends in an ellipsis.
    const QRect box = m_messageLabel->contentsRect();
    const QFontMetrics metrics(m_messageLabel->font());
    const auto fits = [&](const QString &text) {
        return metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, text).height() <=
               box.height();
    };
    QString text = m_message.left(kMaxShownCharacters);
    if (box.width() <= 0 || box.height() <= 0 || (text.size() == m_message.size() && fits(text))) {
        m_messageLabel->setText(text);
        return;
    }
    const QChar ellipsis(0x2026);
    int low = 0;
    int high = text.size();
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(text.left(middle) + ellipsis))
            low = middle;
        else
            high = middle - 1;
    }
    m_messageLabel->setText(text.left(low).trimmed() + ellipsis);
}
