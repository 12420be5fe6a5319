#include "broadcaster/model/ChatModel.h"

#include "broadcaster/model/ChatHistory.h"

ChatModel::ChatModel(ChatHistory *history, QObject *parent) : QObject(parent), m_history(history) {}

void ChatModel::applyChanges(const QVariantMap &data, const QVariantList &changes)
{
    for (const QVariant &item : changes) {
        const QVariantMap entry = item.toMap();
        const QString name = entry.value(QStringLiteral("name")).toString();
        if (name.isEmpty() || !m_enabled)
            continue;
        if (entry.value(QStringLiteral("code")).toString() != QLatin1String("change"))
            continue;
        const QVariant record = data.value(name);
        const std::optional<ChatMessage> message = ChatMessage::fromVariant(record);
        if (!message)
            continue;
        emit messageArrived(*message);
        // A listener may have disabled the chat; what was shown is stored all the same.
        if (m_history)
            m_history->store(record);
    }
}

void ChatModel::replayHistory()
{
    if (!m_history || m_history->isEmpty())
        return;
    m_history->resetCursorForPeek();
    // Records are copied out first: a listener may store or clear while the replay runs.
    QVariantList records;
    for (QVariant record = m_history->peek(); record.isValid(); record = m_history->peek()) {
        records.append(record);
        m_history->moveCursorForPeek();
    }
    m_history->resetCursorForPeek();
    for (const QVariant &record : records) {
        if (const std::optional<ChatMessage> message = ChatMessage::fromVariant(record))
            emit messageArrived(*message);
    }
}
