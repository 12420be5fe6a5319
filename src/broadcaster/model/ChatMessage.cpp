/*
 * Converts chat records between the shared object's map form and a struct, and derives the text
 * key by which chat ids are compared.
 */
#include "broadcaster/model/ChatMessage.h"

#include <QVariantMap>

std::optional<ChatMessage> ChatMessage::fromVariant(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    // Missing entries do not reject the record: an absent name or text becomes an empty string, an
    // absent id an invalid variant.
    ChatMessage message;
    message.userName = map.value(QStringLiteral("userName")).toString();
    message.chatText = map.value(QStringLiteral("chatText")).toString();
    message.chatId = map.value(QStringLiteral("chatId"));
    message.messageTime = map.value(QStringLiteral("messageTime")).toDateTime();
    return message;
}

QVariantMap ChatMessage::toVariant() const
{
    return {{QStringLiteral("userName"), userName},
            {QStringLiteral("chatText"), chatText},
            {QStringLiteral("chatId"), chatId},
            {QStringLiteral("messageTime"), messageTime}};
}

QString ChatMessage::chatIdKey(const QVariant &chatId)
{
    if (!chatId.isValid() || chatId.isNull())
        return QString();
    // A number id 7 and 7.0 are one id.
    bool isNumber = false;
    const double number = chatId.toDouble(&isNumber);
    if (isNumber && chatId.typeId() != QMetaType::QString)
        return QString::number(number, 'g', 17);
    // The prefix separates text ids from number ids: the number 7 gives "7", the text "7" gives
    // "s:7".
    return QStringLiteral("s:") + chatId.toString();
}
