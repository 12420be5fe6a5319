/*
 * Keeps a set of chat id keys beside the queue, so store finds a repeated record without walking
 * the entries; enqueue and clear update both together.
 */
#include "broadcaster/model/ChatHistory.h"

#include "broadcaster/model/ChatMessage.h"

#include <QVariantMap>

bool ChatHistory::store(const QVariant &record)
{
    const QString key = ChatMessage::chatIdKey(record.toMap().value(QStringLiteral("chatId")));
    if (!key.isEmpty() && m_ids.contains(key))
        return false;
    enqueue(record);
    return true;
}

// Called directly, this appends even a record whose id is already held; only store turns
// duplicates away.
void ChatHistory::enqueue(const QVariant &item)
{
    const QString key = ChatMessage::chatIdKey(item.toMap().value(QStringLiteral("chatId")));
    if (!key.isEmpty())
        m_ids.insert(key);
    Queue::enqueue(item);
}

void ChatHistory::clear()
{
    m_ids.clear();
    Queue::clear();
}
