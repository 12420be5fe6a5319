/*
 * Takes each sync of the chat slots, picks the changed ones and turns each readable message into
 * the strip's line and a history record. Only the displayed line is shortened; the history gets
 * the record as received. The strip's visibility is worked out separately in switchFor() and does
 * not hold back either step.
 */
#include "broadcaster/model/ScrollingChatModel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/model/ChatMessage.h"

ScrollingChatModel::ScrollingChatModel(ChatHistory *history, QObject *parent)
    : QObject(parent), m_history(history)
{
}

QString ScrollingChatModel::formatChats(const QString &text)
{
    if (text.size() <= CHAT_CUT_OFF_LENGTH_P)
        return text;
    qsizetype cut = CHAT_CUT_OFF_LENGTH_P;
    // With a pair at units 31 and 32 the cut moves from 32 to 31. Reading at(cut) is valid because
    // the text is longer than the limit here.
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

QString ScrollingChatModel::lineFor(const ChatMessage &message)
{
    return message.userName + QStringLiteral(": ") + formatChats(message.chatText);
}

bool ScrollingChatModel::switchFor(bool wanted, int role, bool allowPublicChats, bool chatBlocked)
{
    if (role == AppConstants::ROLE_TYPE_AUDIENCE)
        return wanted && allowPublicChats && !chatBlocked;
    return wanted;
}

void ScrollingChatModel::onChatsChanged(const QVariantMap &data, const QVariantList &changes)
{
    // Entries are handled in order, so after several messages in one sync the line shows the last
    // readable one.
    for (const QVariant &item : changes) {
        const QVariantMap entry = item.toMap();
        const QString name = entry.value(QStringLiteral("name")).toString();
        if (name.isEmpty() || entry.value(QStringLiteral("code")).toString() != QLatin1String("change"))
            continue;
        dispChatText(data.value(name));
    }
}

void ScrollingChatModel::dispChatText(const QVariant &record)
{
    const std::optional<ChatMessage> message = ChatMessage::fromVariant(record);
    if (!message)
        return;
    // The line is set and announced before the record is stored, so a lineChanged listener does
    // not yet find this message in the history.
    m_line = lineFor(*message);
    emit lineChanged(m_line);
    if (m_history)
        m_history->store(record);
}
