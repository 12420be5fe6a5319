#pragma once

#include "broadcaster/model/ChatMessage.h"

#include <QList>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The chat transcript: a sender header with the time whenever the sender changes, then each
// message's text with its web addresses as links. The text is written through text cursors and
// character formats, never imported as markup, so no chat text can add formatting or links.
class ChatContent : public QWidget
{
    Q_OBJECT
public:
    explicit ChatContent(QWidget *parent = nullptr);

    // Appends one message: the header when previousSenderName differs from the sender, then
    // the body.
    void appendData(const ChatMessage &entry, const QString &localUserName,
                    const QString &previousSenderName);
    // A tap on a link: opens its address once in the system browser (web pages only).
    void linkHandler(const QUrl &url);

    static QString createTimeString(const QDateTime &messageTime);

    QTextBrowser *msgDisplay() const { return m_msgDisplay; }
    // The link under the pointer, or -1.
    int hoveredLink() const { return m_hovered; }
    int linkCount() const { return int(m_links.size()); }

signals:
    // A tap on the transcript outside any link.
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct LinkRange
    {
        int start;
        int end;
    };
    void setHovered(int link);
    void formatLink(int link, bool hovered);
    int linkAt(const QPoint &viewportPos) const;

    QTextBrowser *m_msgDisplay = nullptr;
    bool m_showsEnd = true;
    QList<LinkRange> m_links;
    int m_hovered = -1;
};
