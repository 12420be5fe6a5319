/*
 * Builds two stacked pages, the chat and a notice, and moves messages both ways. Incoming changes
 * of the shared object go to the model, whose messageArrived signal leads to addChatText and the
 * transcript; outgoing text leaves through a remote call and is not written to the transcript on
 * the way. setEnableChat(true) has to come first: it enables the model and the send button,
 * subscribes, and starts listening for Enter. A null m_soChats means not subscribed, and the next
 * enabling call then tries again.
 */
#include "broadcaster/component/ChatPanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/CaptionTextArea.h"
#include "broadcaster/component/ChatContent.h"
#include "broadcaster/event/BackToPreviousEvent.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/model/ChatModel.h"
#include "broadcaster/model/RemoteCaller.h"
#include "broadcaster/skin/ButtonBackSkin.h"
#include "broadcaster/skin/ButtonSubmitSkin.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/ViewStates.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

namespace {
// The arrow drawn white, to stand on the back button's dark fill.
QPixmap whiteIcon(const AssetImage &image, int side)
{
    // SourceIn keeps the icon's transparency and replaces its colour, so the shape turns white and
    // the surroundings stay clear.
    QPixmap icon = image.pixmap(QSize(side, side));
    QPainter p(&icon);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(icon.rect(), Qt::white);
    return icon;
}
} // namespace

ChatPanel::ChatPanel(QWidget *parent, ClientContext *context)
    : QWidget(parent), m_context(context ? context : ClientContext::application()),
      m_model(new ChatModel(m_context->chatHistory(), this)),
      m_states(new ViewStates(this, {STATE_ENABLE_CHAT, STATE_DISABLE_CHAT}, STATE_ENABLE_CHAT))
{
    const DeviceMetrics metrics = m_context->metrics();
    m_phone = metrics.isPhone();
    auto px = [metrics](int v) { return metrics.scaledInt(v); };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    // The chat area: transcript, input with its send button, and on phones the back button.
    auto *chatArea = new QWidget(m_pages);
    chatArea->setObjectName(QStringLiteral("chatArea"));
    auto *column = new QVBoxLayout(chatArea);
    column->setContentsMargins(px(8), px(8), px(8), px(8));
    column->setSpacing(px(8));

    m_chatContentContainer = new QFrame(chatArea);
    m_chatContentContainer->setObjectName(QStringLiteral("chatContentContainer"));
    m_chatContentContainer->setAutoFillBackground(true);
    m_chatContentContainer->setFrameShape(QFrame::Box);
    // The rule is tied to the object name so that the border does not pass down to the child
    // widgets; a renamed frame would lose its look here and in applyDeviceLook.
    m_chatContentContainer->setStyleSheet(
        QStringLiteral("#chatContentContainer { background: #ffffff; border: 1px solid #d5d9dd; }"));
    auto *inner = new QVBoxLayout(m_chatContentContainer);
    inner->setContentsMargins(1, 1, 1, 1);
    m_messageContent = new ChatContent(m_chatContentContainer);
    m_messageContent->setObjectName(QStringLiteral("messageContent"));
    m_messageContent->msgDisplay()->setFont(AppFonts::font(QStringLiteral("HelveticaNeueLight"), 18));
    inner->addWidget(m_messageContent);
    column->addWidget(m_chatContentContainer, 1);
    connect(m_messageContent, &ChatContent::tapped, this, &ChatPanel::setFocusToDummy);

    auto *inputRow = new QHBoxLayout;
    inputRow->setSpacing(px(8));
    m_msgInput = new CaptionTextArea(chatArea);
    m_msgInput->setObjectName(QStringLiteral("msgInput"));
    m_msgInput->setFont(AppFonts::font(QStringLiteral("HelveticaNeueLight"), metrics.fontSize(20)));
    m_msgInput->setFixedHeight(px(64));
    m_msgInput->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #ffffff; border: 1px solid #c9ced3; }"));
    m_msgInput->setCaption(tr("Type your message here"));
    // The transcript and a long message scroll under the app's scroll bars.
    if (Scroller *s = AssetScrollerSkin::dress(m_messageContent->msgDisplay(), metrics.scaleFactor())) {
        // The lines end before the bar, which lies over the transcript's right edge.
        QTextDocument *doc = m_messageContent->msgDisplay()->document();
        // frameFormat() returns a copy, so the changed format has to be set back. ChatContent
        // gives the document a margin of 8; with a bar 12 thick the right margin becomes 20.
        QTextFrameFormat frame = doc->rootFrame()->frameFormat();
        frame.setRightMargin(doc->documentMargin() + s->barThickness(Qt::Vertical));
        doc->rootFrame()->setFrameFormat(frame);
    }
    AssetScrollerSkin::dress(m_msgInput, metrics.scaleFactor());
    inputRow->addWidget(m_msgInput, 1);
    m_submit = new SkinnableButton(SkinnableButton::Kind::PushButton, chatArea);
    m_submit->setObjectName(QStringLiteral("submit"));
    m_submit->setSkin(new ButtonSubmitSkin);
    m_submit->setIcon(AssetConstants::ICON_SUBMIT().pixmap(QSize(px(30), px(30))));
    m_submit->setFixedSize(px(64), px(64));
    m_submit->setToolTip(tr("Send"));
    // The input keeps the focus, so the soft keyboard stays up: were it to close on the press, the
    // phone's layout would move the button away before the release and the line would not go.
    m_submit->setFocusPolicy(Qt::NoFocus);
    inputRow->addWidget(m_submit);
    column->addLayout(inputRow);
    connect(m_submit, &SkinnableButton::clicked, this, &ChatPanel::submitMsg);

    m_offset = new SkinnableButton(SkinnableButton::Kind::PushButton, chatArea);
    m_offset->setObjectName(QStringLiteral("offset"));
    m_offset->setSkin(new ButtonBackSkin);
    m_offset->setLabel(tr("Back to the video"));
    m_offset->setIcon(whiteIcon(AssetConstants::ICON_ARROW_LEFT(), px(22)));
    m_offset->setFont(AppFonts::font(QStringLiteral("HelveticaNeueBold"), metrics.fontSize(20)));
    m_offset->setFixedHeight(px(70));
    // The caption follows the arrow instead of centring itself in the rest of the button.
    if (auto *caption = qobject_cast<QLabel *>(m_offset->skin()->part(QStringLiteral("labelDisplay"))))
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_offset->setVisible(false);
    column->addWidget(m_offset);
    connect(m_offset, &SkinnableButton::clicked, this, [this]() {
        // The event lives on the stack for this one dispatch, so a listener must not keep its
        // address.
        BackToPreviousEvent event(BackToPreviousEvent::BACK_TO_PREVIOUS_EVENT);
        EventDispatcher::dispatchEvent(this, event);
    });

    // Takes the focus away from the input; it has no size of its own to show.
    m_dummy = new QPushButton(chatArea);
    m_dummy->setObjectName(QStringLiteral("dummy"));
    // Given no size rather than hidden, because a hidden widget does not receive the focus until
    // it is shown.
    m_dummy->setFixedSize(0, 0);
    m_dummy->setFocusPolicy(Qt::StrongFocus);
    m_dummy->setFlat(true);
    column->addWidget(m_dummy);
    m_pages->addWidget(chatArea);

    // The notice shown while the audience may not chat.
    m_notice = new QWidget(m_pages);
    m_notice->setObjectName(QStringLiteral("disabledNotice"));
    auto *noticeColumn = new QVBoxLayout(m_notice);
    noticeColumn->addStretch(1);
    auto *picture = new QLabel(m_notice);
    picture->setPixmap(AssetConstants::IMAGE_CHAT_DISABLED().pixmap(QSize(px(128), px(128))));
    picture->setAlignment(Qt::AlignCenter);
    noticeColumn->addWidget(picture);
    auto *label = new QLabel(tr("The chat is closed for the audience."), m_notice);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppFonts::font(QStringLiteral("HelveticaNeueLight"), metrics.fontSize(22)));
    label->setStyleSheet(QStringLiteral("color: #6b6b6b;"));
    noticeColumn->addWidget(label);
    noticeColumn->addStretch(2);
    m_pages->addWidget(m_notice);

    connect(m_states, &ViewStates::currentStateChanged, this, [this](const QString &, const QString &now) {
        // The indexes follow the order of the addWidget calls above: the chat area is 0, the
        // notice 1. A page added before them would shift both.
        m_pages->setCurrentIndex(now == STATE_ENABLE_CHAT ? 0 : 1);
    });
    connect(m_model, &ChatModel::messageArrived, this, &ChatPanel::addChatText);

    SoftKeyboard *keyboard = SoftKeyboard::instance();
    connect(keyboard, &SoftKeyboard::activated, this, [this](QWidget *input) { onKeyboardActivated(input); });
    connect(keyboard, &SoftKeyboard::deactivated, this,
            [this](QWidget *input) { onKeyboardDeactivated(input); });

    // The panel starts on the chat page but cannot send until setEnableChat(true) is called.
    m_submit->setEnabled(false);
    applyDeviceLook();
}

// Qt drops a receiver's connections by itself only in QObject's destructor, which runs after
// QWidget's; that is too late here, so the keyboard is disconnected by hand and first.
ChatPanel::~ChatPanel()
{
    // QWidget's destructor still moves the focus, and the keyboard would call back into a panel
    // that is no longer one.
    SoftKeyboard::instance()->disconnect(this);
    unregisterChatObject();
}

void ChatPanel::applyDeviceLook()
{
    if (!m_phone)
        return;
    m_chatContentContainer->setStyleSheet(
        QStringLiteral("#chatContentContainer { background: #eceeef; border: 1px solid #d5d9dd; }"));
    // This grey lasts until the input gains focus with its caption showing; from then on
    // CaptionTextArea applies its own two colours.
    m_msgInput->setTextColor(QStringLiteral("#aaaaaa"));
    m_offset->setVisible(true);
}

QString ChatPanel::currentState() const
{
    return m_states->currentState();
}

bool ChatPanel::isChatEnabled() const
{
    return m_model->isEnabled();
}

void ChatPanel::setEnableChat(bool enable)
{
    if (enable) {
        m_model->setEnabled(true);
        m_states->setCurrentState(STATE_ENABLE_CHAT);
        m_submit->setEnabled(true);
        // Repeated enabling does not subscribe twice. Without a connection subscribe() leaves
        // m_soChats null, so a call made once there is one completes the subscription.
        if (!m_soChats) {
            subscribe();
            // The filter may already be in place when the subscription is not, after an attempt
            // without a connection or a direct call of unregisterChatObject.
            if (!m_listensForEnter) {
                m_msgInput->installEventFilter(this);
                m_listensForEnter = true;
            }
        }
        return;
    }
    const BroadcasterConfig *config = m_context->configuration();
    const int role = config ? config->userType() : AppConstants::ROLE_TYPE_AUDIENCE;
    // Disabling works for the audience alone, and once: a host's or candidate's
    // setEnableChat(false) returns here with the chat as it was. Without a configuration the user
    // counts as audience.
    if (m_states->currentState() != STATE_ENABLE_CHAT || role != AppConstants::ROLE_TYPE_AUDIENCE)
        return;
    m_model->setEnabled(false);
    m_submit->setEnabled(false);
    m_states->setCurrentState(STATE_DISABLE_CHAT);
    unregisterChatObject();
    m_msgInput->removeEventFilter(this);
    m_listensForEnter = false;
    // The history belongs to the context, not to this panel, so clearing it also empties what
    // another panel of the same context could replay.
    if (ChatHistory *history = m_context->chatHistory())
        history->clear();
}

void ChatPanel::subscribe()
{
    NetConnection *connection = m_context->connection();
    if (!connection)
        return;
    SharedObject *so = SharedObject::getRemote(CHATS_SO, connection->uri(), false);
    m_soChats = so;
    // The handler is attached before connectTo, so that the first sync cannot be missed. The
    // connection is kept to let unregisterChatObject cut this one handler and leave other
    // listeners of the object alone.
    m_syncConnection = connect(so, &SharedObject::sync, this, [this, so](const QVariantList &changes) {
        m_model->applyChanges(so->data(), changes);
    });
    so->connectTo(connection);
}

// Can be called repeatedly, and ends the subscription without touching the page shown or the
// model's enabled flag.
void ChatPanel::unregisterChatObject()
{
    if (!m_soChats)
        return;
    // The shared object stays open: the phone video screen's strip may read it too.
    disconnect(m_syncConnection);
    m_soChats = nullptr;
}

void ChatPanel::initChatHistory()
{
    m_model->replayHistory();
}

void ChatPanel::setFocusToDummy()
{
    // The input's own focus-out handling then brings its caption back if nothing was typed.
    m_dummy->setFocus(Qt::OtherFocusReason);
}

void ChatPanel::submitMsg()
{
    // Only an enabled chat sends: a blocked member cannot send before his answers have arrived.
    if (!m_model->isEnabled())
        return;
    // text() is empty while the caption shows, so the caption itself cannot be sent. When there is
    // nothing to send, the input is left as it is.
    const QString message = ChatModel::messageToSend(m_msgInput->text());
    if (message.isEmpty())
        return;
    if (m_caller) {
        m_caller->call(AppConstants::ADD_CHAT_MESSAGE, {message});
    } else {
        // Made anew for each send, so it uses the connection the context has at that moment, and
        // destroyed when this branch ends.
        std::unique_ptr<RemoteCaller> caller(RemoteCaller::forConnection(m_context->connection()));
        caller->call(AppConstants::ADD_CHAT_MESSAGE, {message});
    }
    // The caption does not return at once: the input keeps the focus for the next line and shows
    // the caption only when it loses focus while empty.
    m_msgInput->setText(QString());
}

void ChatPanel::addChatText(const ChatMessage &message)
{
    const BroadcasterConfig *config = m_context->configuration();
    // The previous sender has to be passed before it is overwritten below. For messages from Ann,
    // Ann and Bob, the first and third get a header and the second only its body. Without a
    // configuration the local name is empty.
    m_messageContent->appendData(message, config ? config->userName : QString(), m_prevUserName);
    m_prevUserName = message.userName;
    // A new message scrolls to the end even if the reader had moved up.
    if (QScrollBar *bar = m_messageContent->msgDisplay()->verticalScrollBar())
        bar->setValue(bar->maximum());
}

bool ChatPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_msgInput && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Covers the main Return key and the keypad's Enter. The key is swallowed even when
        // submitMsg finds nothing to send.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Consumed, so the input never keeps the line break of a send.
            submitMsg();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChatPanel::onKeyboardActivated(QWidget *input)
{
    // The keyboard is shared by the whole application and reports other inputs too; those are
    // ignored.
    if (!m_phone || input != m_msgInput)
        return;
    const double scale = m_context->scaleFactor();
    // setFixedHeight also sets the minimum height, so minimumHeight() reads the button's present
    // height: 140 becomes 420. Each call multiplies what is there, which relies on a deactivation
    // in between to restore the base. At scale 1 the height stays.
    if (scale != 1)
        m_offset->setFixedHeight(m_offset->minimumHeight() * 3);
}

void ChatPanel::onKeyboardDeactivated(QWidget *input)
{
    if (!m_phone || input != m_msgInput)
        return;
    // Worked out afresh from the base of 70 instead of dividing by three, so it is right whether
    // or not the button had grown.
    m_offset->setFixedHeight(m_context->metrics().scaledInt(70));
}
