#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <QUrl>

// The rules of the chat transcript that need no widget: the time text, the sender header and
// the links found in a message text.
class ChatFormat
{
public:
    ChatFormat() = delete;

    // Header colours: the local user's name, any other sender, and the time after it.
    static inline const QString LOCAL_SENDER_COLOR = QStringLiteral("#87b961");
    static inline const QString OTHER_SENDER_COLOR = QStringLiteral("#b1b1b1");
    static constexpr unsigned TIME_COLOR = 0xB1B1B1;
    static constexpr unsigned LINK_COLOR = 0xFF0000;
    static constexpr unsigned LINK_HOVER_COLOR = 0xFF00FF;

    // "hh:mm AM" / "hh:mm PM", both numbers in two digits, midnight's hour 00, noon 12; empty for
    // no valid time.
    static QString createTimeString(const QTime &time);
    // The same for an instant, read in the given zone (the device's by default).
    static QString createTimeString(const QDateTime &instant,
                                    const QTimeZone &zone = QTimeZone::systemTimeZone());

    // A header is written whenever the sender differs from the previous one (exact comparison).
    static bool needsHeader(const QString &previousSender, const QString &sender)
    {
        return previousSender != sender;
    }
    static QString headerColor(const QString &sender, const QString &localUserName)
    {
        return sender == localUserName ? LOCAL_SENDER_COLOR : OTHER_SENDER_COLOR;
    }

    // One piece of a message text: plain text (address empty) or a link with its address.
    struct Segment
    {
        QString text;
        QString address;
        bool isLink() const { return !address.isEmpty(); }
        bool operator==(const Segment &o) const { return text == o.text && address == o.address; }
    };
    // Splits a message text into plain runs and links, in order; the texts joined give the
    // message back unchanged. A word (a run without white space) holds at most one link, from
    // the leftmost place where an address form fits to the end of the word.
    static QList<Segment> processHyperLink(const QString &text);
    // Only web pages are opened from a chat.
    static bool canOpenLink(const QUrl &url);
};
