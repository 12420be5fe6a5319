#pragma once

#include "broadcaster/model/ChatMessage.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

class ChatHistory;

// The chat as the panel sees it, fed by the "chats" shared object's change lists: while enabled,
// each changed slot's record is announced (messageArrived), then stored in the history. The
// history's replay announces its records again without storing them.
class ChatModel : public QObject
{
    Q_OBJECT
public:
    explicit ChatModel(ChatHistory *history, QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // One synchronisation of "chats": its data after the change and its change list.
    void applyChanges(const QVariantMap &data, const QVariantList &changes);
    // Announces every record of the history, oldest first, and leaves its cursor on the first.
    void replayHistory();

    // What a send carries: the text trimmed; empty when nothing is left to send.
    static QString messageToSend(const QString &text) { return text.trimmed(); }

signals:
    void messageArrived(const ChatMessage &message);

private:
    ChatHistory *m_history;
    bool m_enabled = false;
};
