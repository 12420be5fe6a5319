#pragma once

#include "broadcaster/collection/Queue.h"

#include <QSet>
#include <QString>

// The application-wide chat history: the queue of received chat message records (slot values
// of "chats"), oldest first, holding one record per chat id. The chat panel and the phone
// video screen's strip both read "chats" and both store what they receive here, so the same
// change list arrives more than once; only the first copy of an id is kept.
class ChatHistory : public Queue
{
public:
    ChatHistory() = default;

    // Appends a received record unless a record with its chat id is held already. A record
    // without an id cannot be told apart from another and is always appended. True if appended.
    bool store(const QVariant &record);
    bool containsChatId(const QString &key) const { return m_ids.contains(key); }

    void enqueue(const QVariant &item) override;
    void clear() override;

private:
    QSet<QString> m_ids;
};
