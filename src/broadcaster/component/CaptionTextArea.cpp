/*
 * Keeps the caption as ordinary document text and tells it from the user's own by one flag:
 * gaining focus removes it, and losing focus with nothing typed brings it back.
 */
#include "broadcaster/component/CaptionTextArea.h"

CaptionTextArea::CaptionTextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setTextColor(CAPTION_COLOR);
}

QString CaptionTextArea::text() const
{
    return m_showsCaption ? QString() : toPlainText();
}

void CaptionTextArea::setText(const QString &text)
{
    // The flag is settled before the document changes, so a textChanged listener that calls text()
    // already reads the right value; the other methods here keep the same order.
    m_showsCaption = false;
    setPlainText(text);
}

void CaptionTextArea::setCaption(const QString &caption)
{
    if (!toPlainText().isEmpty())
        return;
    m_caption = caption;
    m_showsCaption = true;
    setPlainText(caption);
}

void CaptionTextArea::setTextColor(const QString &color)
{
    m_textColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, QColor(color));
    setPalette(pal);
}

void CaptionTextArea::focusInEvent(QFocusEvent *event)
{
    if (m_showsCaption) {
        m_showsCaption = false;
        setPlainText(QString());
        setTextColor(TEXT_COLOR);
    }
    QPlainTextEdit::focusInEvent(event);
}

void CaptionTextArea::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (text().isEmpty()) {
        m_showsCaption = true;
        setPlainText(m_caption);
        setTextColor(CAPTION_COLOR);
    }
}
