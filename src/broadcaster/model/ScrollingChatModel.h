#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class ChatHistory;
struct ChatMessage;

// The phone video screen's scrolling chat strip without its widgets: when the switch is on, the
// line that shows the latest message of "chats", and the chat history that every received message
// enters (one record per chat id, the rule the chat pane follows too).
class ScrollingChatModel : public QObject
{
    Q_OBJECT
public:
    // The longest message text shown whole.
    static constexpr int CHAT_CUT_OFF_LENGTH_P = 32;

    explicit ScrollingChatModel(ChatHistory *history, QObject *parent = nullptr);

    // A text longer than 32 UTF-16 units shows its first 32 and "..."; a surrogate pair at the cut
    // is left out whole rather than split.
    static QString formatChats(const QString &text);
    // "userName: chatText", the text cut.
    static QString lineFor(const ChatMessage &message);
    // Whether the strip shows for a wish: an audience member's only while public chat is allowed
    // and his own chat is not blocked.
    static bool switchFor(bool wanted, int role, bool allowPublicChats, bool chatBlocked);

    // A sync of "chats": each "change" of a named slot holding a chat message becomes the line and
    // enters the history; other codes and unnamed entries change nothing.
    void onChatsChanged(const QVariantMap &data, const QVariantList &changes);
    void dispChatText(const QVariant &record);

    QString line() const { return m_line; }

signals:
    void lineChanged(const QString &line);

private:
    ChatHistory *m_history;
    QString m_line;
};
