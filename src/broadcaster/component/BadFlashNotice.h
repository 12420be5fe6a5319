#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

// The notice that a participant with an unsupported player has joined and will be muted: two lines
// in 0x7FFF00 on the stage, above every view and pop-up, in a box at 0.2 of the stage's width and
// half its height, 0.8 of its width wide and 100 x the scale factor high (more when the words need
// it), at a font of 28 x the scale factor. Each character is a field of its own: it stays for 5 s,
// then within 1 s (quadratic ease-in) moves to a random point, scales, turns, blurs and fades out,
// and is hidden. The notice deletes itself once every character is hidden.
class BadFlashNotice : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned COLOR = 0x7FFF00;
    static constexpr int STAY_MS = 5000;
    static constexpr int ANIMATION_MS = 1000;

    static QString message(const QString &userName);
    // Puts the notice on the stage (the top-level window) and starts its characters.
    static BadFlashNotice *display(QWidget *stage, const QString &userName, double scaleFactor);

    // The box of the text, in the stage's coordinates.
    QRect box() const { return m_box; }
    // One object per character, with the properties "text", "x", "y" (from the box's top-left),
    // "scaleX", "scaleY", "rotation", "blurX", "blurY", "alpha" and "visible".
    QList<QObject *> characters() const { return m_characters; }
    int fontPixelSize() const { return m_fontSize; }

signals:
    // Every character is hidden; the notice is deleted next.
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BadFlashNotice(QWidget *stage, const QString &text, double scaleFactor);
    void layoutCharacters(const QString &text);
    void animate(QObject *character);
    void characterDone(QObject *character);

    QRect m_box;
    int m_fontSize = 28;
    QList<QObject *> m_characters;
    QList<QImage> m_glyphs;
    int m_done = 0;
};
