/*
 * Writes each chat message at the end of one text document and makes its web addresses live links.
 * While writing, it records where each link begins and ends; the mouse handling later looks the
 * pointer up in those ranges to recolour the link under it. A click on a link goes through the
 * browser's signal to linkHandler, while a release elsewhere is reported as a tap. The recorded
 * positions stay right because text is added at the end and none is removed.
 */
#include "broadcaster/component/ChatContent.h"

#include "broadcaster/model/ChatFormat.h"
#include "platform/runtime/MobileRuntime.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
QTextCharFormat bodyFormat()
{
    QTextCharFormat f;
    f.setForeground(QColor(0x44, 0x44, 0x44));
    f.setProperty(QTextFormat::FontPixelSize, 18);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    return f;
}

// Line breaks inside one paragraph: each carriage return and each line feed is one break.
QString withLineBreaks(const QString &text)
{
    // insertText() would turn a line feed into a new paragraph with its own bottom margin; a line
    // separator keeps the message in one. "a\r\nb" therefore shows an empty line between a and b.
    QString out = text;
    out.replace(QLatin1Char('\r'), QChar::LineSeparator);
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return out;
}
} // namespace

ChatContent::ChatContent(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_msgDisplay = new QTextBrowser(this);
    m_msgDisplay->setObjectName(QStringLiteral("msgDisplay"));
    // With links left open, the browser would try to load a clicked address as its own page in
    // place of the transcript. anchorClicked is still emitted.
    m_msgDisplay->setOpenLinks(false);
    m_msgDisplay->setOpenExternalLinks(false);
    m_msgDisplay->setFrameShape(QFrame::NoFrame);
    m_msgDisplay->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    m_msgDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hovering needs moves reported with no button pressed. The filter goes on the viewport
    // because that is where a scroll area receives its mouse events.
    m_msgDisplay->viewport()->setMouseTracking(true);
    m_msgDisplay->viewport()->installEventFilter(this);
    m_msgDisplay->document()->setDocumentMargin(8);
    QPalette pal = m_msgDisplay->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    m_msgDisplay->setPalette(pal);
    m_msgDisplay->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_msgDisplay);
    connect(m_msgDisplay, &QTextBrowser::anchorClicked, this, &ChatContent::linkHandler);
    // A transcript that showed its end keeps showing it when it shrinks (the keyboard opens).
    QScrollBar *bar = m_msgDisplay->verticalScrollBar();
    // The flag holds the state before a range change. At 100 of 100, growth to 160 moves the bar
    // to 160; at 60 of 100 the flag is false and the reader's place is kept.
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar](int value) { m_showsEnd = value >= bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_showsEnd)
            bar->setValue(maximum);
    });
}

QString ChatContent::createTimeString(const QDateTime &messageTime)
{
    return ChatFormat::createTimeString(messageTime);
}

void ChatContent::appendData(const ChatMessage &entry, const QString &localUserName,
                             const QString &previousSenderName)
{
    QTextDocument *doc = m_msgDisplay->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // One edit block groups all the insertions of a message into a single document change.
    cursor.beginEditBlock();

    if (ChatFormat::needsHeader(previousSenderName, entry.userName)) {
        QTextBlockFormat block;
        block.setTopMargin(0);
        block.setBottomMargin(4);
        QTextCharFormat name;
        name.setForeground(QColor(ChatFormat::headerColor(entry.userName, localUserName)));
        name.setFontWeight(QFont::Bold);
        name.setProperty(QTextFormat::FontPixelSize, 22);
        // The first header takes the place of the empty first paragraph.
        if (doc->blockCount() == 1 && doc->firstBlock().length() <= 1)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        cursor.setBlockCharFormat(name);
        cursor.insertText(entry.userName, name);
        QTextCharFormat time;
        time.setForeground(QColor::fromRgb(ChatFormat::TIME_COLOR));
        time.setProperty(QTextFormat::FontPixelSize, 18);
        time.setFontWeight(QFont::Normal);
        time.setFontItalic(true);
        const QString when = createTimeString(entry.messageTime);
        if (!when.isEmpty())
            cursor.insertText(QStringLiteral(" @ ") + when, time);
    }

    QTextBlockFormat body;
    body.setTopMargin(0);
    body.setBottomMargin(5);
    const QTextCharFormat plain = bodyFormat();
    cursor.insertBlock(body, plain);
    for (const ChatFormat::Segment &segment : ChatFormat::processHyperLink(entry.chatText)) {
        if (!segment.isLink()) {
            cursor.insertText(withLineBreaks(segment.text), plain);
            continue;
        }
        QTextCharFormat link = plain;
        link.setAnchor(true);
        link.setAnchorHref(segment.address);
        link.setForeground(QColor::fromRgb(ChatFormat::LINK_COLOR));
        link.setFontUnderline(false);
        // Positions count from the start of the document, and a paragraph break takes one. After a
        // first header "Ann" with no time, the body starts at 4; with "see " before a
        // ten-character link, the range is 8 to 18.
        const int start = cursor.position();
        cursor.insertText(segment.text, link);
        m_links.append({start, cursor.position()});
    }
    cursor.endEditBlock();
}

void ChatContent::linkHandler(const QUrl &url)
{
    // The browser widget never follows the link itself; only web pages leave the app.
    if (ChatFormat::canOpenLink(url))
        MobileRuntime::instance()->openUrl(url);
}

int ChatContent::linkAt(const QPoint &viewportPos) const
{
    // cursorForPosition() answers with the nearest text position even for a point beside the text,
    // so anchorAt() first confirms that the pointer is really on a link.
    if (m_msgDisplay->anchorAt(viewportPos).isEmpty())
        return -1;
    const int pos = m_msgDisplay->cursorForPosition(viewportPos).position();
    for (int i = 0; i < m_links.size(); ++i) {
        const LinkRange &r = m_links.at(i);
        // The end counts as inside: over the right half of a link's last character the nearest
        // position is the one after it.
        if (pos >= r.start && pos <= r.end)
            return i;
    }
    return -1;
}

void ChatContent::formatLink(int link, bool hovered)
{
    // Lets setHovered pass -1 for "no link" without a check of its own.
    if (link < 0 || link >= m_links.size())
        return;
    QTextCursor c(m_msgDisplay->document());
    c.setPosition(m_links.at(link).start);
    c.setPosition(m_links.at(link).end, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(hovered ? ChatFormat::LINK_HOVER_COLOR : ChatFormat::LINK_COLOR));
    f.setFontUnderline(hovered);
    // Merging changes colour and underline and leaves the address, anchor flag and size in place;
    // replacing the format would lose the link.
    c.mergeCharFormat(f);
}

void ChatContent::setHovered(int link)
{
    // Mouse moves come in quick succession; the document is reformatted only when the link
    // changes.
    if (link == m_hovered)
        return;
    formatLink(m_hovered, false);
    m_hovered = link;
    formatLink(m_hovered, true);
    m_msgDisplay->viewport()->setCursor(link >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool ChatContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_msgDisplay->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            setHovered(linkAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
            break;
        case QEvent::Leave:
            setHovered(-1);
            break;
        case QEvent::MouseButtonRelease:
            if (linkAt(static_cast<QMouseEvent *>(event)->position().toPoint()) < 0)
                emit tapped();
            break;
        default:
            break;
        }
    }
    // The event is watched, not consumed, so the browser still selects text and reports link
    // clicks.
    return QWidget::eventFilter(watched, event);
}
