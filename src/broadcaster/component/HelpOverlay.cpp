/*
 * Paints the help pictures with their captions over a dimmed screen and reports the tap that ends
 * them. layoutSlots works out the places from the current size, state and menu anchor on each
 * call, and both painting and the rectangle getters use it, so they agree without a cache.
 * Pictures, widths and slots are matched by index, with the menu's picture first. The overlay does
 * not hide itself: a release raises the dismiss event and its listener does the rest.
 */
#include "broadcaster/component/HelpOverlay.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ViewStates.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The image is held by reference, so it must outlive the list it is put in.
struct Picture
{
    const AssetImage &image;
    QString caption;
};
// The order is fixed: layoutSlots places entry 0 under the menu button and treats the others as
// swipes, and pictureWidths counts in the same order.
QList<Picture> pictures()
{
    return {{AssetConstants::HELP_TAP_MENU(), QStringLiteral("Tap the menu for help, chat and camera")},
            {AssetConstants::HELP_SWIPE_LEFT(), QStringLiteral("Swipe left for the chat")},
            {AssetConstants::HELP_SWIPE_RIGHT(), QStringLiteral("Swipe right for the attendee list")},
            {AssetConstants::HELP_SWIPE_UP_DOWN(),
             QStringLiteral("Swipe up or down to hide or show a document")}};
}
} // namespace

HelpOverlay::HelpOverlay(QWidget *parent)
    : QWidget(parent),
      m_states(new ViewStates(this, {DeviceMetrics::PHONE, DeviceMetrics::TABLET, DeviceMetrics::PHONE480},
                              DeviceMetrics::PHONE))
{
    setObjectName(QStringLiteral("helpOverlay"));
    setAttribute(Qt::WA_StyledBackground, false);
    intRender();
}

QString HelpOverlay::currentState() const
{
    return m_states->currentState();
}

void HelpOverlay::intRender()
{
    m_states->setCurrentState(DeviceMetrics::current().stateName());
    update();
}

QList<int> HelpOverlay::pictureWidths() const
{
    // Widths before scaling: layoutSlots multiplies them by the scale factor, so 400 becomes 600
    // at a factor of 1.5.
    QList<int> w{300, 300, 300, 300};
    if (currentState() == DeviceMetrics::PHONE480) {
        w[0] = 400;
        w[1] = 350;
    }
    return w;
}

void HelpOverlay::setMenuAnchor(const QPoint &anchor)
{
    m_menuAnchor = anchor;
    update();
}

QPoint HelpOverlay::menuAnchor() const
{
    // An anchor once set wins even at (0, 0), as the optional tells unset from zero.
    if (m_menuAnchor)
        return *m_menuAnchor;
    return QPoint(width() - DeviceMetrics::current().scaledInt(28), 0);
}

QFont HelpOverlay::captionFont() const
{
    QFont f = font();
    f.setPixelSize(currentState() == DeviceMetrics::PHONE480 ? 24 : 17);
    return f;
}

QList<HelpOverlay::Slot> HelpOverlay::layoutSlots() const
{
    const QList<Picture> pics = pictures();
    const QList<int> widths = pictureWidths();
    const DeviceMetrics metrics = DeviceMetrics::current();
    const int margin = metrics.scaledInt(16);
    const int gap = metrics.scaledInt(6);
    const QFontMetrics fm(captionFont());
    // Room for two lines, since captions are wrapped when painted.
    const int captionH = fm.height() * 2;
    // Every picture as tall as a quarter of the screen leaves it beside its caption.
    const int picH = qMax(40, height() / int(pics.size()) - captionH - 2 * gap - margin);
    // Fits picture i into a box without distorting it. With height 800, captions 40, gap 6 and
    // margin 16, picH is 200 - 40 - 12 - 16 = 132. A width of 300 then gives a box of 300 x 132,
    // and a 2:1 image comes out at 264 x 132.
    const auto fitted = [&](int i) {
        const int w = qMin(int(widths[i] * metrics.scaleFactor()), width() - 2 * margin);
        return pics[i].image.pixmap().size().scaled(QSize(w, qMin(picH, w / 2)), Qt::KeepAspectRatio);
    };
    QList<Slot> placed;
    // The menu's picture: its drawn menu button (at 56 % of its width) right under the real one.
    const QSize first = fitted(0);
    const QPoint anchor = menuAnchor();
    // Kept inside the margins: at width 360, anchor x 332 and picture width 264, the wanted left
    // is 332 - 147 = 185, but the limit is 360 - 16 - 264 = 80. The limit cannot fall below the
    // margin, because fitted never exceeds the width less both margins.
    const int left = qBound(margin, anchor.x() - first.width() * 56 / 100, width() - margin - first.width());
    // An anchor above the overlay counts as its top edge, so the picture is not pushed out of
    // view.
    const QRect firstPicture(QPoint(left, qMax(0, anchor.y()) + gap), first);
    placed.append({firstPicture,
                   QRect(margin, firstPicture.bottom() + 1 + gap, width() - 2 * margin, captionH),
                   Qt::AlignRight | Qt::AlignTop});
    // The swipes share what is left below it, each centred in its part.
    const int top = placed.first().caption.bottom() + 1 + margin;
    const int rest = qMax(0, height() - margin - top);
    const int swipes = int(pics.size()) - 1;
    for (int i = 1; i < pics.size(); ++i) {
        const QSize shown = fitted(i);
        // Multiplying before dividing spreads the rounding: a rest of 500 puts the three parts at
        // offsets 0, 166 and 333.
        const int partTop = top + rest * (i - 1) / swipes;
        const int partH = rest / swipes;
        // When picture and caption are taller than their part, they start at its top instead of
        // moving up into the part before.
        const int y = partTop + qMax(0, (partH - shown.height() - gap - captionH) / 2);
        const QRect picture(QPoint((width() - shown.width()) / 2, y), shown);
        placed.append({picture, QRect(margin, picture.bottom() + 1 + gap, width() - 2 * margin, captionH),
                       Qt::AlignHCenter | Qt::AlignTop});
    }
    return placed;
}

QList<QRect> HelpOverlay::pictureRects() const
{
    QList<QRect> rects;
    for (const Slot &s : layoutSlots())
        rects << s.picture;
    return rects;
}

QList<QRect> HelpOverlay::captionRects() const
{
    QList<QRect> rects;
    for (const Slot &s : layoutSlots())
        rects << s.caption;
    return rects;
}

void HelpOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(8, 14, 22, 215));
    const QList<Picture> pics = pictures();
    const QList<Slot> placed = layoutSlots();
    p.setFont(captionFont());
    p.setPen(Qt::white);
    for (int i = 0; i < pics.size() && i < placed.size(); ++i) {
        // The aspect ratio can be ignored here because the rectangle already has the picture's
        // proportions from fitted.
        p.drawPixmap(placed[i].picture,
                     pics[i].image.pixmap(placed[i].picture.size(), Qt::IgnoreAspectRatio));
        p.drawText(placed[i].caption, int(placed[i].align) | Qt::TextWordWrap, pics[i].caption);
    }
}

// Accepting the press also makes Qt deliver the matching release to this widget.
void HelpOverlay::mousePressEvent(QMouseEvent *event)
{
    // Taken, so nothing beneath hears it; the tap ends on the release.
    event->accept();
}

// Gone on the release, not the press: a swipe that starts on the overlay keeps its end, so the
// screen's swipe recognizer sees the whole swipe.
void HelpOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!isVisible())
        return; // the screen's swipe already removed it
    // Cleared before the event goes out, so its handlers already see the first run as over.
    // Nothing may touch the overlay after the dispatch, as a handler may remove it.
    if (BroadcasterConfig *c = ApplicationCache::configuration(); c && c->firstTimeDisplayed())
        c->setFirstTimeDisplayed(false);
    HelpEvent e(HelpEvent::HELP_DISMISS);
    EventDispatcher::dispatchEvent(this, e);
}
