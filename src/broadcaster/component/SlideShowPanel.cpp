/*
 * Shows a document page by page, with a control bar for the host. Buttons and zoom list call the
 * SlideShowModel, and its signals drive the panel: which page to load, which buttons are enabled
 * and how large the page box is. showPage() downloads a picture and hands it to pageArrived(),
 * where the first one also sets the page box. A running number ties each answer to the latest
 * request. initHostView() or displayDoc() starts the show.
 */
#include "broadcaster/component/SlideShowPanel.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/component/SelectComponent.h"
#include "broadcaster/component/SlidePage.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/model/ValueObjectList.h"
#include "broadcaster/skin/ButtonSlideshowControlsSkin.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "broadcaster/util/HttpRequest.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Pages are pictures of a few megabytes at most.
constexpr qint64 kMaxPageBytes = 32 * 1024 * 1024;

} // namespace

SlideShowPanel::SlideShowPanel(const MeetingContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_model(context)
{
    const DeviceMetrics metrics = m_context.metrics();
    const bool phone = metrics.isPhone();
    m_bar = new QFrame(this);
    m_bar->setObjectName(QStringLiteral("slideControlBar"));
    m_bar->setStyleSheet(
        QStringLiteral("#slideControlBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #3a3a3a, stop:1 #202020); border-bottom: 1px solid #000; }"
                       "QToolButton { background: transparent; border: none; }"
                       "QToolButton:pressed { background: #586c7c; border-radius: 4px; }"
                       "QToolButton:disabled { background: transparent; }"));
    const int barHeight = metrics.scaledInt(phone ? 56 : 60);
    m_bar->setFixedHeight(barHeight);
    // The other control sizes derive from this one in whole numbers. On a phone at a scale of 1 a
    // button is 48 by 38, since 48 * 4 / 5 is cut from 38.4, with an icon of 24 and a page label
    // 36 high.
    const int button = metrics.scaledInt(phone ? 48 : 52);
    const auto makeButton = [&](const char *name, const AssetImage &image) {
        auto *b = new SkinnableButton(SkinnableButton::Kind::PushButton, m_bar);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSkin(new ButtonSlideshowControlsSkin);
        b->setFixedSize(button, button * 4 / 5);
        b->setIcon(image.pixmap(QSize(button / 2, button / 2)));
        return b;
    };
    m_first = makeButton("firstBtn", AssetConstants::IMAGE_SLIDE_FIRST());
    m_previous = makeButton("previousBtn", AssetConstants::IMAGE_SLIDE_PREVIOUS());
    m_next = makeButton("nextBtn", AssetConstants::IMAGE_SLIDE_NEXT());
    m_last = makeButton("lastBtn", AssetConstants::IMAGE_SLIDE_LAST());
    m_close = makeButton("closeBtn", AssetConstants::IMAGE_SLIDE_CLOSE());
    m_pageNum = new QLabel(m_bar);
    m_pageNum->setObjectName(QStringLiteral("pageNum"));
    m_pageNum->setAlignment(Qt::AlignCenter);
    m_pageNum->setFixedHeight(button * 3 / 4);
    m_pageNum->setMinimumWidth(metrics.scaledInt(phone ? 90 : 110));
    m_pageNum->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, int(metrics.fontSize(20))));
    m_pageNum->setStyleSheet(QStringLiteral("color: white; background: #141414; border-radius: 4px;"
                                            " padding: 2px 8px;"));
    m_zoomList = new SelectComponent(m_bar);
    m_zoomList->setObjectName(QStringLiteral("zoomList"));
    m_zoomList->setFixedSize(metrics.scaledInt(phone ? 100 : 110), button * 3 / 4);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(metrics.scaledInt(6), 0, metrics.scaledInt(6), 0);
    bar->setSpacing(metrics.scaledInt(phone ? 2 : 6));
    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(m_pageNum);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    // The stretch takes up the spare width, so paging stays at the left and zoom and close at the
    // right.
    bar->addStretch(1);
    auto *zoomIcon = new QLabel(m_bar);
    zoomIcon->setPixmap(AssetConstants::IMAGE_SLIDE_ZOOM().pixmap(QSize(button / 2, button / 2)));
    bar->addWidget(zoomIcon);
    bar->addWidget(m_zoomList);
    bar->addWidget(m_close);

    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("slideScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setAlignment(Qt::AlignCenter);
    // The page keeps the size that applyBox() gives it and scrolls when it is larger than the
    // view. A resizable widget would be stretched to the view instead.
    m_scroller->setWidgetResizable(false);
    m_scroller->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: black; }"));
    m_slide = new SlidePage;
    m_slide->setObjectName(QStringLiteral("slide"));
    // Nothing is visible until the first picture has set a page box.
    m_slide->resize(0, 0);
    m_scroller->setWidget(m_slide);
    AssetScrollerSkin::dress(m_scroller, DeviceMetrics::current().scaleFactor());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_scroller, 1);

    connect(m_first, &SkinnableButton::clicked, this, [this] { m_model.first(); });
    connect(m_previous, &SkinnableButton::clicked, this, [this] { m_model.previous(); });
    connect(m_next, &SkinnableButton::clicked, this, [this] { m_model.next(); });
    connect(m_last, &SkinnableButton::clicked, this, [this] { m_model.last(); });
    connect(m_close, &SkinnableButton::clicked, this, [this] { m_model.close(); });
    connect(m_zoomList, &SelectComponent::change, this, [this] {
        // Without a selected item the zoom stays as it is.
        if (ValueObject *item = m_zoomList->selectedItem())
            m_model.zoomChosen(item->value());
    });
    connect(&m_model, &SlideShowModel::showPage, this, &SlideShowPanel::showPage);
    connect(&m_model, &SlideShowModel::buttonsChanged, this, &SlideShowPanel::enableDisableButtons);
    connect(&m_model, &SlideShowModel::pageBoxChanged, this, &SlideShowPanel::applyBox);
    // Brings the list back to the default entry when the model resets its zoom, so the caption and
    // the model agree.
    connect(&m_model, &SlideShowModel::zoomReset, this, [this] {
        m_zoomList->setSelectedItem(SlideShowModel::zoomData()->at(SlideShowModel::DEFAULT_ZOOM_INDEX));
    });
    // The panel neither hides nor deletes itself on close; it sends ASSET_REMOVE with an empty
    // list and leaves the rest to the listeners.
    connect(&m_model, &SlideShowModel::closed, this, [this] {
        AssetEvent e(QStringList(), AssetEvent::ASSET_REMOVE);
        EventDispatcher::dispatchEvent(this, e);
    });
    // Gives the buttons and the page label their first state, before the model has sent a signal.
    enableDisableButtons();
}

SlideShowPanel::~SlideShowPanel()
{
    // A download still running would answer into a panel that is going away.
    if (m_request)
        m_request->abort();
}

QWidget *SlideShowPanel::slide() const
{
    return m_slide;
}

double SlideShowPanel::zoomFactor() const
{
    return m_model.zoomFactor();
}

QImage SlideShowPanel::shownImage() const
{
    return m_slide->image();
}

void SlideShowPanel::setState(const QString &state)
{
    m_state = state;
    // The bar shows for "host" and "hostPhone" and is hidden for "other" and "otherPhone".
    m_bar->setVisible(state.startsWith(QLatin1String("host")));
}

// Showing the bar takes height from the page area, which pageArrived() measures for the first
// page.
void SlideShowPanel::initHostView(const QStringList &urls)
{
    setState(m_context.metrics().isPhone() ? QStringLiteral("hostPhone") : QStringLiteral("host"));
    m_model.initHostView(urls);
    m_zoomList->setDataProvider(SlideShowModel::zoomData());
}

// The viewer's side: with the bar hidden, page and zoom come from the caller instead of the
// controls.
void SlideShowPanel::displayDoc(const QString &url, double zoomFactor)
{
    // Both viewer states look alike; a phone takes "otherPhone".
    setState(m_context.metrics().isPhone() ? QStringLiteral("otherPhone") : QStringLiteral("other"));
    m_model.displayDoc(url, zoomFactor);
}

void SlideShowPanel::enableDisableButtons()
{
    // First and previous are enabled together, as are next and last.
    m_first->setEnabled(m_model.canGoBack());
    m_previous->setEnabled(m_model.canGoBack());
    m_next->setEnabled(m_model.canGoForward());
    m_last->setEnabled(m_model.canGoForward());
    m_pageNum->setText(m_model.pageLabel());
}

void SlideShowPanel::showPage(const QString &url)
{
    m_requested = url;
    // If page 2 is asked for as number 2 and page 3 as number 3, a late answer for page 2 finds 3
    // here and is dropped. The number is raised before the abort, so an answer set off by the
    // abort is already out of date.
    const int generation = ++m_generation;
    if (m_request)
        m_request->abort();
    HttpRequest::Options options;
    options.maxBody = kMaxPageBytes;
    m_request = HttpRequest::get(QNetworkRequest(QUrl(url)), options, this,
                                 [this, generation](const HttpAnswer &answer) {
                                     // An outdated or failed answer, or a body that is no image,
                                     // leaves the previous page on the screen.
                                     if (generation != m_generation || !answer.accepted)
                                         return;
                                     const QImage image = QImage::fromData(answer.body);
                                     if (image.isNull())
                                         return;
                                     // The numbers matched, so m_requested is still the address of
                                     // this answer. m_shown changes only once a picture has been
                                     // decoded.
                                     m_shown = m_requested;
                                     pageArrived(image);
                                 });
}

// Later pages keep the box that the first one set, and SlidePage fits each picture into it.
void SlideShowPanel::pageArrived(const QImage &image)
{
    m_slide->setImage(image);
    if (!m_model.isInitialized() && m_model.pageBox().isEmpty()) {
        // The first page sets the box: the picture fitted into the page area.
        const QSize area = m_scroller->viewport()->size();
        // A picture of 1024 by 768 in an area of 800 by 500 is limited by the height and gives a
        // box of 666 by 500.
        m_model.setPageBox(QSizeF(image.size().scaled(area, Qt::KeepAspectRatio)));
        // The slide gets its size before the model is told that the page is laid out.
        applyBox();
        m_model.pageLaidOut();
    }
}

void SlideShowPanel::applyBox()
{
    const QSizeF box = m_model.pageBox();
    // The box may hold fractions, which are rounded to whole pixels; a negative side becomes 0.
    m_slide->resize(qMax(0, qRound(box.width())), qMax(0, qRound(box.height())));
}

void SlideShowPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first resize has no valid old size, so there is nothing to measure the change against
    // and the model is not told.
    if (event->oldSize().isValid())
        m_model.containerResized(QSizeF(event->oldSize()), QSizeF(event->size()));
}

void SlideShowPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
