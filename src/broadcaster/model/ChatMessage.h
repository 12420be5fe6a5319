#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The value of one slot of the "chats" shared object, as the streaming server writes it.
struct ChatMessage
{
    QString userName;
    QString chatText;
    // Compared for equality only; the server sends a number.
    QVariant chatId;
    QDateTime messageTime;

    // None for a slot that holds no record (not a map).
    static std::optional<ChatMessage> fromVariant(const QVariant &value);
    QVariantMap toVariant() const;

    // The id as text, for comparisons; empty when the record carries none.
    static QString chatIdKey(const QVariant &chatId);
    QString chatIdKey() const { return chatIdKey(chatId); }
};
