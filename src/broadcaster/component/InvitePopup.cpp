/*
 * Builds a small card with a title, a hint, a picture, two copy buttons and a close button, and
 * puts an invite URL on the clipboard when a copy button is clicked. The constructor makes the
 * parts and sets their fonts and skins once; layoutContent then positions them by hand on each
 * resize, as the card has no layout object. Both copy buttons lead to copyLink, which ends in
 * close(), as do the close button and a loss of focus. Focus watching needs the card to hold the
 * focus first, so the constructor gives it the focus when the pop-up reports that it has opened.
 */
#include "broadcaster/component/InvitePopup.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"
#include "broadcaster/skin/MobilePopUpSkin.h"
#include "broadcaster/util/AppFonts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {
// The card the content is drawn on, with a drop shadow below and to the right.
class InviteCard : public QWidget
{
public:
    explicit InviteCard(QWidget *parent, double unit) : QWidget(parent), m_unit(unit)
    {
        // A plain QWidget takes no focus by default. The card must be able to, as InvitePopup
        // gives it the focus on opening and closes when the focus leaves it.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = m_unit * 10;
        const double shadow = m_unit * 4;
        // The card is smaller than the widget by the shadow's width at the right and bottom, so
        // the shadow has room inside the widget's own rectangle. The half pixel keeps the
        // one-pixel outline from being cut at the edges.
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5 - shadow, -0.5 - shadow);
        // Four faint copies, each shifted a quarter of the shadow further: with a unit of 1 they
        // lie 1, 2, 3 and 4 pixels off. Their alpha adds up where they overlap, to about a third
        // black where all four do, so the shadow fades outwards. The card must be painted after
        // them to cover their inner part.
        for (int i = 1; i <= 4; ++i) {
            QPainterPath layer;
            layer.addRoundedRect(card.translated(shadow * i / 4, shadow * i / 4), radius, radius);
            painter.fillPath(layer, QColor(0, 0, 0, 24));
        }
        QPainterPath path;
        path.addRoundedRect(card, radius, radius);
        painter.fillPath(path, QColor(0xF7, 0xF9, 0xFB));
        painter.setPen(QPen(QColor::fromRgb(AppConstants::ACCENT_COLOR_LIGHT), 1));
        painter.drawPath(path);
    }

private:
    double m_unit;
};

} // namespace

InvitePopup::InvitePopup(const MeetingContext &context, QWidget *parent)
    : PopUpContainer(parent), m_context(context)
{
    setSkin(new MobilePopUpSkin);
    // Only the card is drawn: the screen stays visible around it.
    setStyle(QStringLiteral("backgroundAlpha"), 0);
    // Fonts, corner radii and the card's own unit are fixed from this value for the life of the
    // pop-up; layoutContent reads the scale factor again on each call.
    const double unit = m_context.metrics().scaleFactor();

    m_group = new InviteCard(nullptr, unit);
    m_group->setObjectName(QStringLiteral("inviteContent"));
    m_title = new QLabel(QStringLiteral("Invite participants"), m_group);
    m_title->setObjectName(QStringLiteral("inviteTitle"));
    m_title->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, unit * 22));
    m_title->setStyleSheet(QStringLiteral("color: #23374c; background: transparent;"));
    m_description =
        new QLabel(QStringLiteral("Tap a link to copy it, then send it to the person you invite."), m_group);
    m_description->setObjectName(QStringLiteral("decription"));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, unit * 16));
    m_description->setStyleSheet(QStringLiteral("color: #4a5a6a; background: transparent;"));
    m_picture = new QLabel(m_group);
    m_picture->setObjectName(QStringLiteral("invitePicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    // The app's blue caption buttons, as in the message pop-up and the quit chooser.
    const QFont captionFont = AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, unit * 18);
    const auto linkButton = [&](const QString &name, const QString &caption) {
        auto *button = new SkinnableButton(SkinnableButton::Kind::PushButton, m_group);
        button->setObjectName(name);
        auto *skin = new ButtonSimpleBlueSkin;
        button->setSkin(skin);
        button->setLabel(caption);
        button->setStyle(QStringLiteral("cornerRadius"), qRound(unit * 6));
        button->setStyle(QStringLiteral("color"), QStringLiteral("0xffffff"));
        button->setFont(captionFont);
        // The skin may have no label of its own, hence the check; where it has one, that label
        // needs the caption font as well as the button.
        if (skin->labelDisplay())
            skin->labelDisplay()->setFont(captionFont);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_candidateLink = linkButton(QStringLiteral("candidateLink"), QStringLiteral("Copy candidate link"));
    m_audienceLink = linkButton(QStringLiteral("audienceLink"), QStringLiteral("Copy audience link"));
    m_close = new QToolButton(m_group);
    m_close->setObjectName(QStringLiteral("closePicture"));
    m_close->setIcon(AssetConstants::ICON_CLOSE().icon());
    m_close->setAutoRaise(true);
    // The white cross on a disc of the accent blue, as the audience settings close it.
    m_close->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: #%1; border-radius: %2px; }")
            .arg(AppConstants::ACCENT_COLOR, 6, 16, QLatin1Char('0'))
            .arg(qRound(unit * 30) / 2)); // half the side set in layoutContent: a disc, never a square
    m_close->setFocusPolicy(Qt::StrongFocus);
    setContent(m_group);

    connect(m_candidateLink, &SkinnableButton::clicked, this, [this]() { copyLink(true); });
    connect(m_audienceLink, &SkinnableButton::clicked, this, [this]() { copyLink(false); });
    connect(m_close, &QToolButton::clicked, this, [this]() { close(); });
    // The signal reports focus moves of the whole application, so onFocusChanged has to sort out
    // those that concern the card. With this object as receiver, the connection ends when the
    // pop-up is destroyed.
    connect(qApp, &QApplication::focusChanged, this, &InvitePopup::onFocusChanged);
    connect(this, &PopUpContainer::opened, this, [this]() { m_group->setFocus(Qt::PopupFocusReason); });
}

InvitePopup::~InvitePopup() = default;

void InvitePopup::copyLink(bool candidate)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        const BroadcasterConfig *config = m_context.config;
        // A null config gives an empty text instead of a null access; the pop-up closes in that
        // case too.
        const QString url = !config     ? QString()
                            : candidate ? config->currentCandidateInviteUrl()
                                        : config->currentAudienceInviteUrl();
        // Plain text alone, so nothing but the URL is pasted.
        auto *data = new QMimeData;
        data->setText(url);
        // The clipboard takes ownership of the data object, so it must not be deleted or used
        // again here.
        clipboard->setMimeData(data);
    }
    close();
}

void InvitePopup::onFocusChanged(QWidget *from, QWidget *to)
{
    // Closing can itself move the focus, so this keeps a close that is under way from being
    // started again.
    if (!isOpen() || isClosing())
        return;
    const auto inside = [this](QWidget *w) { return w && (w == m_group || m_group->isAncestorOf(w)); };
    // Moving from the card to one of its buttons keeps the pop-up open, as both ends are inside. A
    // move to a null widget, as when the application loses the focus, counts as leaving. A move
    // that starts outside the card does nothing.
    if (inside(from) && !inside(to))
        close();
}

void InvitePopup::resizeEvent(QResizeEvent *event)
{
    PopUpContainer::resizeEvent(event);
    // Runs after the base class has handled the resize, since layoutContent works from the size of
    // m_group.
    layoutContent();
}

void InvitePopup::layoutContent()
{
    const double unit = m_context.metrics().scaleFactor();
    const int margin = qRound(unit * 18);
    // Must match the shadow width in InviteCard::paintEvent, so that w and h below measure the
    // visible card and not the strip its shadow takes.
    const int shadow = qRound(unit * 4);
    const int w = m_group->width() - shadow;
    const int h = m_group->height() - shadow;
    const int closeSide = qRound(unit * 30);
    m_close->setIconSize(QSize(closeSide - qRound(unit * 8), closeSide - qRound(unit * 8)));
    m_close->setGeometry(w - closeSide - qRound(unit * 8), qRound(unit * 8), closeSide, closeSide);
    const int inner = w - 2 * margin;
    m_title->setGeometry(margin, margin, inner - closeSide, m_title->sizeHint().height());
    const int buttonHeight = qRound(unit * 44);
    const int gap = qRound(unit * 12);
    // The buttons are placed up from the bottom and the texts down from the top. With a unit of 1
    // and a visible height of 350, this gives 350 - 18 - 88 - 12 = 232; the second button then
    // starts at 288 and ends at 332, one margin above the edge.
    const int buttonsTop = h - margin - 2 * buttonHeight - gap;
    const int descriptionTop = m_title->geometry().bottom() + gap;
    m_description->setGeometry(margin, descriptionTop, inner, m_description->heightForWidth(inner));
    // The picture fills what the texts and buttons leave, at most 40 % of the card's width.
    const int pictureTop = m_description->geometry().bottom() + gap;
    // Long texts on a low card can leave less than nothing between description and buttons; the
    // height is then 0, not negative.
    const QRect pictureRect(margin, pictureTop, inner, qMax(0, buttonsTop - gap - pictureTop));
    const int side = qMin(pictureRect.height(), int(w * 0.4));
    m_picture->setGeometry(pictureRect);
    // A picture of 24 units or less is hidden.
    m_picture->setVisible(side > unit * 24);
    if (side > 0)
        m_picture->setPixmap(AssetConstants::IMAGE_INVITE().pixmap(QSize(side, side)));
    m_candidateLink->setGeometry(margin, buttonsTop, inner, buttonHeight);
    m_audienceLink->setGeometry(margin, buttonsTop + buttonHeight + gap, inner, buttonHeight);
}
