/*
 * Builds a pop-up with a title row, a sectioned document list and a button row, and fills the list
 * from the configured asset URL. Opening triggers the load, which first fits the controls to the
 * device and then sends the request. The answer either fills the list or raises an error alert.
 * Each button, and on phones a tap on the list, ends in onClick, which closes the pop-up with the
 * current selection.
 */
#include "broadcaster/component/DocumentListPopup.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/SectionList.h"
#include "broadcaster/component/renderer/SectionListItemRenderer.h"
#include "broadcaster/model/AssetListReader.h"
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"
#include "broadcaster/skin/SimpleButtonColorSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/HttpRequest.h"
#include "platform/ui/ButtonSkinBase.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpEvent.h"
#include "platform/ui/SkinnableButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QNetworkRequest>
#include <QVBoxLayout>

namespace {

// A library's list is a few hundred records at most.
constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

} // namespace

DocumentListPopup::DocumentListPopup(QWidget *parent)
    : PopUpContainer(parent), m_context(MeetingContext::fromApplicationCache())
{
    setObjectName(QStringLiteral("documentListPopup"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("documentListContent"));
    // A plain QWidget paints a style sheet background only with this attribute.
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(
        QStringLiteral("#documentListContent { background: #e9e8e8; border: 1px solid #9a9a9a;"
                       " border-radius: 6px; }"
                       "#documentListTitleRow { background: qlineargradient(x1:0, y1:0, x2:0,"
                       " y2:1, stop:0 #2e4a63, stop:1 #1d3348); border-top-left-radius: 6px;"
                       " border-top-right-radius: 6px; }"));
    auto *titleRow = new QWidget(content);
    titleRow->setObjectName(QStringLiteral("documentListTitleRow"));
    titleRow->setAttribute(Qt::WA_StyledBackground);
    m_title = new QLabel(tr("Share a document"), titleRow);
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_dismiss = new SkinnableButton(SkinnableButton::Kind::PushButton, titleRow);
    m_dismiss->setObjectName(QStringLiteral("phoneDismissButton"));
    m_dismiss->setSkin(new ButtonSimpleBlueSkin);
    m_dismiss->setLabel(tr("Close"));
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->addWidget(m_title, 1);
    titleLayout->addWidget(m_dismiss);

    m_docList = new SectionList(content);
    m_docList->setObjectName(QStringLiteral("docList"));
    m_docList->view()->setObjectName(QStringLiteral("docListView"));
    m_docList->setSectionField(QStringLiteral("section"));
    m_docList->renderer()->setSectionBackgroundColor(QColor(0x58, 0x6c, 0x7c));

    m_buttonRow = new QWidget(content);
    m_commit = new SkinnableButton(SkinnableButton::Kind::PushButton, m_buttonRow);
    m_commit->setObjectName(QStringLiteral("commitButton"));
    m_commit->setSkin(new ButtonSimpleBlueSkin);
    m_commit->setLabel(tr("Share"));
    m_cancel = new SkinnableButton(SkinnableButton::Kind::PushButton, m_buttonRow);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setSkin(new SimpleButtonColorSkin);
    m_cancel->setLabel(tr("Cancel"));
    auto *buttons = new QHBoxLayout(m_buttonRow);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_commit);

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(titleRow);
    column->addWidget(m_docList, 1);
    column->addWidget(m_buttonRow);
    setContent(content);

    connect(m_commit, &SkinnableButton::clicked, this, [this] { onClick(true); });
    connect(m_cancel, &SkinnableButton::clicked, this, [this] { onClick(false); });
    connect(m_dismiss, &SkinnableButton::clicked, this, [this] { onClick(false); });
    // Loading waits for the opening, so a context set after construction still counts.
    connect(this, &PopUpContainer::opened, this, [this] { loadDocumentList(); });
}

DocumentListPopup::~DocumentListPopup()
{
    // The QPointer is null once the request object is gone, so only an existing request is
    // aborted.
    if (m_request)
        m_request->abort();
}

void DocumentListPopup::loadDocumentList()
{
    // The flag is never cleared, so one instance sizes its controls, connects the tap and sends
    // its request a single time, however often this is called.
    if (m_started)
        return;
    m_started = true;
    const DeviceMetrics metrics = m_context.metrics();
    m_state = metrics.isTablet() ? QStringLiteral("tablet") : QStringLiteral("phone");
    const bool phone = m_state == QLatin1String("phone");
    // A phone shows only the dismiss button in the title row; a tablet shows only the row with
    // Cancel and Share.
    m_buttonRow->setVisible(!phone);
    m_dismiss->setVisible(phone);
    m_title->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, metrics.fontSize(24)));
    // The title starts where the section names below it start.
    if (QLayout *titleLayout = m_title->parentWidget()->layout()) {
        QMargins margins = titleLayout->contentsMargins();
        // Only the left margin changes; at a scale factor of 1.5 it becomes 21.
        margins.setLeft(int(14 * metrics.scaleFactor()));
        titleLayout->setContentsMargins(margins);
    }
    const QSize button(metrics.scaledInt(110), metrics.scaledInt(phone ? 44 : 40));
    for (SkinnableButton *b : {m_commit, m_cancel, m_dismiss}) {
        b->setFixedSize(button);
        const QFont font = AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, metrics.fontSize(18));
        b->setFont(font);
        // The skin may draw the text with a label of its own, which needs the font too. A skin of
        // another class, or one without a label, is passed over.
        if (auto *skin = qobject_cast<ButtonSkinBase *>(b->skin()); skin && skin->labelDisplay())
            skin->labelDisplay()->setFont(font);
    }
    m_commit->setStyle(QStringLiteral("color"), QStringLiteral("0xffffff"));
    m_dismiss->setStyle(QStringLiteral("color"), QStringLiteral("0xffffff"));
    m_docList->renderer()->setScaleFactor(metrics.scaleFactor());
    // The tap has no separate confirmation on a phone: onClick reads whatever is selected when the
    // signal arrives.
    if (phone)
        connect(m_docList, &SectionList::tapped, this, [this] { onClick(true); });

    // With no config the URL is empty, and the request is still made.
    const QString url = m_context.config ? m_context.config->assetUrl : QString();
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    HttpRequest::Options options;
    // Every answer body is read, whatever its status.
    options.accepts = [](int) { return true; };
    options.maxBody = kMaxAnswerBytes;
    // The answer fills the list even after the pop-up closed, unseen.
    m_request = HttpRequest::get(request, options, this, [this](const HttpAnswer &answer) {
        // Status 0 is the only status treated as a failure. With any other, the body decides: a
        // 404 whose body parses as a list still fills the list.
        if (answer.status == 0) {
            onLoadDocResponseError();
            return;
        }
        // The reader reports a malformed body through this flag, so an empty but well-formed list
        // counts as a successful load and shows no alert.
        bool wellFormed = true;
        const QList<Asset> list = AssetListReader::fromBody(answer.body, &wellFormed);
        if (!wellFormed) {
            onLoadDocResponseError();
            return;
        }
        m_docList->setAssets(list);
        // Set before the signal, so a slot on listLoaded finds both the list and isLoaded up to
        // date.
        m_loaded = true;
        emit listLoaded();
    });
}

void DocumentListPopup::onClick(bool commit)
{
    // Drops clicks that come before the opening or during the closing, so a double click can't
    // close the pop-up twice.
    if (!isOpen() || isClosing())
        return;
    const Asset *selected = m_docList->selectedAsset();
    // The asset is copied into the variant, so the result doesn't depend on the list's own
    // storage. Cancel also carries a selected asset, so the receiver must check the commit flag
    // and not just whether there is data. With nothing selected the variant is invalid.
    close(commit, selected ? QVariant::fromValue(*selected) : QVariant());
}

void DocumentListPopup::onLoadDocResponseError()
{
    // One alert at a time. The QPointer clears itself when the alert is deleted, so a later
    // failure can show a new one.
    if (m_alert)
        return;
    auto *popUp = new MobilePopUp;
    m_alert = popUp;
    popUp->setMessage(LOAD_ERROR);
    AppUtil::centerMobilePopup(popUp, window());
    // Registered before the alert opens, so that its close can't be missed. The alert is created
    // without a parent, and this handler is what deletes it.
    EventDispatcher::addEventListener(
        popUp, PopUpEvent::CLOSE,
        [popUp](UiEvent &) {
            EventDispatcher::removeAllEventListeners(popUp);
            popUp->deleteLater();
        },
        0, this);
    popUp->open(this, true);
}
