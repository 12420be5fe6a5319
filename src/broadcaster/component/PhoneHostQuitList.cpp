/*
 * Builds a modal card with three buttons and reports the one pressed. The constructor puts the
 * card together, openPopup() stretches the pop-up over the view and opens it, and fitCard() then
 * places the card by hand, again whenever the content is resized. A press goes through choose(),
 * which emits chosen() and starts the close. The closed signal ends in deleteLater, so a pointer
 * to the chooser must not be used after that.
 */
#include "broadcaster/component/PhoneHostQuitList.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"
#include "broadcaster/skin/ButtonSimpleRedSkin.h"
#include "broadcaster/skin/SimpleButtonColorSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/ButtonSkinBase.h"
#include "platform/ui/SkinnableButton.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

PhoneHostQuitList::PhoneHostQuitList(QWidget *application, QWidget *activeView)
    : PopUpContainer(nullptr), m_application(application), m_activeView(activeView)
{
    setObjectName(QStringLiteral("phoneHostQuitList"));
    setStyle(QStringLiteral("backgroundAlpha"), 0.0);
    const DeviceMetrics metrics = DeviceMetrics::current();

    auto *content = new QWidget;
    // The content widget gets no layout, so the card keeps the geometry that fitCard() gives it.
    m_mainInfoContainer = new QFrame(content);
    m_mainInfoContainer->setObjectName(QStringLiteral("mainInfoContainer"));
    m_mainInfoContainer->setStyleSheet(
        QStringLiteral("#mainInfoContainer { background: #ffffff; border-radius: %1px; }")
            .arg(metrics.scaledInt(6)));
    // The offset is vertical, so the shadow falls below the card. The card owns the effect once it
    // is set.
    auto *shadow = new QGraphicsDropShadowEffect(m_mainInfoContainer);
    shadow->setBlurRadius(metrics.scaled(18));
    shadow->setOffset(0, metrics.scaled(3));
    shadow->setColor(QColor(0, 0, 0, 120));
    m_mainInfoContainer->setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(m_mainInfoContainer);
    const int margin = metrics.scaledInt(20);
    column->setContentsMargins(margin, metrics.scaledInt(22), margin, margin);
    column->setSpacing(metrics.scaledInt(12));

    const BroadcasterConfig *config = ApplicationCache::configuration();
    // The uncut title is kept apart from the label, whose text fitCard() overwrites with a
    // shortened one. Cutting from this copy each time brings the full title back when the card
    // gets wider. Without a configuration the title is empty.
    m_title = config ? config->broadcastTitle : QString();
    m_meetingTitle = new QLabel(m_mainInfoContainer);
    m_meetingTitle->setObjectName(QStringLiteral("meetingTitle"));
    // A long title is cut to the card's width on purpose; the screens' label fit check accepts that.
    m_meetingTitle->setProperty("elidesText", true);
    // The title comes from the web service: never markup.
    m_meetingTitle->setTextFormat(Qt::PlainText);
    m_meetingTitle->setAlignment(Qt::AlignCenter);
    m_meetingTitle->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, metrics.fontSize(22)));
    m_meetingTitle->setStyleSheet(QStringLiteral("color: #3b607d; background: transparent;"));
    column->addWidget(m_meetingTitle);

    m_hint = new QLabel(tr("Quit leaves the broadcast running. Terminate ends it for everybody."),
                        m_mainInfoContainer);
    m_hint->setObjectName(QStringLiteral("hint"));
    // Wrapping makes the card's height depend on its width, which is why fitCard() asks the layout
    // for a height at a given width.
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, metrics.fontSize(16)));
    m_hint->setStyleSheet(QStringLiteral("color: #4a5a68; background: transparent;"));
    column->addWidget(m_hint);
    column->addSpacing(metrics.scaledInt(4));

    // Each call appends to the column, so the order of the calls below is the order on the card
    // from top to bottom.
    auto addButton = [&](const QString &name, const QString &caption, SimpleButtonColorSkin *skin,
                         const QString &textColour) {
        auto *button = new SkinnableButton(SkinnableButton::Kind::PushButton, m_mainInfoContainer);
        button->setObjectName(name);
        button->setSkin(skin);
        button->setLabel(caption);
        button->setFixedHeight(metrics.scaledInt(46));
        button->setCursor(Qt::PointingHandCursor);
        const QFont font = AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, metrics.fontSize(18));
        button->setFont(font);
        // A skin may show the caption in a label of its own, so that label gets the font too. A
        // skin without one is passed over.
        if (skin->labelDisplay())
            skin->labelDisplay()->setFont(font);
        button->setStyle(QStringLiteral("color"), textColour);
        column->addWidget(button);
        return button;
    };
    m_quit = addButton(QStringLiteral("quitButton"), tr("Quit"), new ButtonSimpleBlueSkin,
                       QStringLiteral("0xffffff"));
    m_terminate = addButton(QStringLiteral("terminateButton"), tr("Terminate broadcast"),
                            new ButtonSimpleRedSkin, QStringLiteral("0xffffff"));
    auto *cancelSkin = new SimpleButtonColorSkin;
    cancelSkin->setColorString(QStringLiteral("0xdfe5ea"));
    m_cancel =
        addButton(QStringLiteral("cancelButton"), tr("Cancel"), cancelSkin, QStringLiteral("0x23374c"));

    setContent(content);
    // Laying out the pop-up resizes the content, and this filter turns that into a fitCard() call.
    content->installEventFilter(this);
    connect(m_quit, &SkinnableButton::clicked, this, [this] { choose(QUIT); });
    connect(m_terminate, &SkinnableButton::clicked, this, [this] { choose(TERMINATE); });
    connect(m_cancel, &SkinnableButton::clicked, this, [this] { choose(CANCEL); });
    // Deletion waits for the event loop, because the signal comes from the object that is to be
    // deleted.
    connect(this, &PopUpContainer::closed, this, &QObject::deleteLater);
}

void PhoneHostQuitList::openPopup()
{
    // Both pointers turn null when their widget is destroyed. A lost view falls back to the
    // window, but a lost window ends the call even if the view is still there, since open() needs
    // it.
    QWidget *over = m_activeView ? m_activeView.data() : m_application.data();
    if (!over || !m_application)
        return;
    AppUtil::center(this, over, 1, 1);
    open(m_application, true);
    // Called directly as well, because content that already has its final size sends no Resize for
    // the filter to catch.
    fitCard();
}

void PhoneHostQuitList::choose(int button)
{
    // One choice per chooser, also when a second tap lands during the fade.
    if (m_chosen || !isOpen() || isClosing())
        return;
    // Set before the signal goes out, so a listener that leads back here finds the choice already
    // taken.
    m_chosen = true;
    emit chosen(button);
    // QUIT and TERMINATE pass true to close(), CANCEL passes false.
    close(button != CANCEL);
}

bool PhoneHostQuitList::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not used up: the base class still gets it below.
    if (watched == content() && event->type() == QEvent::Resize)
        fitCard();
    return PopUpContainer::eventFilter(watched, event);
}

void PhoneHostQuitList::fitCard()
{
    QWidget *content = this->content();
    if (!content)
        return;
    // The content fills the pop-up; its own size follows once the pop-up is laid out.
    const QSize box = content->size().isEmpty() ? size() : content->size();
    // At a scale of 1, a tablet content 1200 wide gives 1200 / 3 = 400, while 900 gives 300 and is
    // raised to 340. A phone content 360 wide gives 360 - 40 = 320, and 600 gives 560, held to
    // 440.
    const DeviceMetrics metrics = DeviceMetrics::current();
    // A column of readable width in the middle: most of a phone's width, a third of a tablet's.
    const int width = metrics.isTablet()
                          ? qBound(metrics.scaledInt(340), content->width() / 3, content->width())
                          : qMin(content->width() - metrics.scaledInt(40), metrics.scaledInt(440));
    // A phone content narrower than the 40 units of side space would give a negative width; it
    // becomes 0.
    const int cardWidth = qMax(0, width);
    const QMargins margins = m_mainInfoContainer->layout()->contentsMargins();
    // The title has the card's width less the layout margins: 320 - 20 - 20 = 280 at a scale of 1.
    const QFontMetrics fm(m_meetingTitle->font());
    m_meetingTitle->setText(
        fm.elidedText(m_title, Qt::ElideRight, qMax(0, cardWidth - margins.left() - margins.right())));
    m_mainInfoContainer->setFixedWidth(cardWidth);
    QLayout *layout = m_mainInfoContainer->layout();
    // The hint wraps to more lines on a narrow card, so a plain size hint could be too low for
    // this width.
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(cardWidth)
                                                   : layout->totalSizeHint().height();
    // A card taller than the pop-up is held to its height, which keeps the top edge from going
    // above 0.
    const int height = qMin(needed, box.height());
    // Centred both ways: a 320 by 300 card in a 360 by 640 box lands at x 20, y 170.
    m_mainInfoContainer->setGeometry((box.width() - cardWidth) / 2, (box.height() - height) / 2, cardWidth,
                                     height);
}
