#pragma once

#include <QPlainTextEdit>

// A multi-line text area that shows a grey caption while it is empty and has no focus. The
// caption is never handed out as text: text() reads "" while it shows.
class CaptionTextArea : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    static inline const QString CAPTION_COLOR = QStringLiteral("#c0c0c0");
    static inline const QString TEXT_COLOR = QStringLiteral("#000000");

    explicit CaptionTextArea(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // Shown only when the area's own text is empty (a shown caption counts as text).
    void setCaption(const QString &caption);

    bool showsCaption() const { return m_showsCaption; }
    // The colour of the area's text now.
    QString textColor() const { return m_textColor; }
    void setTextColor(const QString &color);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_showsCaption = false;
    QString m_caption;
    QString m_textColor;
};
