#pragma once

#include "platform/rtmp/SharedObject.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class CaptionTextArea;
class ChatContent;
class ChatModel;
class ClientContext;
class QFrame;
class QLabel;
class QPushButton;
class SkinnableButton;
class QStackedWidget;
class RemoteCaller;

class ViewStates;
struct ChatMessage;

// The app's one chat component: subscribes to "chats", shows each message that arrives in the
// transcript and stores it in the application-wide history, replays that history on request, and
// sends the user's messages with "addChatMessage". States "enableChat" (the chat area) and
// "disableChat" (a notice); the screen or tab that holds it decides which.
class ChatPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currentState READ currentState)
public:
    static inline const QString STATE_ENABLE_CHAT = QStringLiteral("enableChat");
    static inline const QString STATE_DISABLE_CHAT = QStringLiteral("disableChat");
    static inline const QString CHATS_SO = QStringLiteral("chats");

    explicit ChatPanel(QWidget *parent = nullptr, ClientContext *context = nullptr);
    ~ChatPanel() override;

    void setEnableChat(bool enable);
    void initChatHistory();
    void unregisterChatObject();
    void setFocusToDummy();
    // Sends the input's text (the send button and Enter).
    void submitMsg();

    QString currentState() const;
    bool isChatEnabled() const;
    bool isSubscribed() const { return m_soChats != nullptr; }
    QString prevUserName() const { return m_prevUserName; }

    // Where sends go; by default the context's streaming connection.
    void setRemoteCaller(std::shared_ptr<RemoteCaller> caller) { m_caller = std::move(caller); }

    // The chat as it is fed; tests drive it with recorded change lists.
    ChatModel *model() const { return m_model; }
    QFrame *chatContentContainer() const { return m_chatContentContainer; }
    ChatContent *messageContent() const { return m_messageContent; }
    CaptionTextArea *msgInput() const { return m_msgInput; }
    SkinnableButton *submit() const { return m_submit; }
    SkinnableButton *offset() const { return m_offset; }
    QPushButton *dummy() const { return m_dummy; }
    QWidget *notice() const { return m_notice; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addChatText(const ChatMessage &message);
    void subscribe();
    void onKeyboardActivated(QWidget *input);
    void onKeyboardDeactivated(QWidget *input);
    void applyDeviceLook();

    ClientContext *m_context;
    ChatModel *m_model;
    ViewStates *m_states;
    std::shared_ptr<RemoteCaller> m_caller;
    QPointer<SharedObject> m_soChats;
    QMetaObject::Connection m_syncConnection;
    bool m_listensForEnter = false;
    QString m_prevUserName;
    bool m_phone = false;

    QStackedWidget *m_pages = nullptr;
    QFrame *m_chatContentContainer = nullptr;
    ChatContent *m_messageContent = nullptr;
    CaptionTextArea *m_msgInput = nullptr;
    SkinnableButton *m_submit = nullptr;
    SkinnableButton *m_offset = nullptr;
    QPushButton *m_dummy = nullptr;
    QWidget *m_notice = nullptr;
};
