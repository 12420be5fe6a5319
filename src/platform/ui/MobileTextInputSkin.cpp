/*
 * Draws the frame of a text input and supplies the line edit that lies inside it. attached()
 * creates the edit as the part "textDisplay", and layout() and paint() look it up under that name.
 * Focus and style changes only request a repaint, since paint() works out fill, border and colour
 * afresh each time.
 */
#include "platform/ui/MobileTextInputSkin.h"

#include "platform/ui/TextInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

MobileTextInputSkin::MobileTextInputSkin(QObject *parent) : Skin(parent)
{
    for (const char *s : {"normal", "disabled", "normalWithPrompt", "disabledWithPrompt"})
        addState(QString::fromLatin1(s), QByteArray(s).startsWith("disabled") ? 0.5 : 1.0);
}

void MobileTextInputSkin::attached()
{
    auto *edit = new QLineEdit(hostComponent());
    edit->setFrame(false);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = edit->palette();
    // The edit must not fill its background, or it would cover the frame's fill that paint() draws
    // beneath it.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, QColor(0x23, 0x37, 0x4c));
    pal.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x97, 0xa3));
    edit->setPalette(pal);
    edit->setAutoFillBackground(false);
    addPart(QStringLiteral("textDisplay"), edit);
    // Focus changes repaint the frame.
    connect(qApp, &QApplication::focusChanged, this, [this]() {
        if (hostComponent())
            hostComponent()->update();
    });
}

void MobileTextInputSkin::styleChanged(const QString &)
{
    if (hostComponent())
        hostComponent()->update();
}

void MobileTextInputSkin::layout(const QRect &rect)
{
    // With a padding of 10, a 200 x 40 rectangle leaves the edit 180 x 36.
    if (QWidget *edit = part(QStringLiteral("textDisplay")))
        edit->setGeometry(rect.adjusted(m_padding, 2, -m_padding, -2));
}

void MobileTextInputSkin::paint(QPainter &painter, const QRect &rect)
{
    auto *input = qobject_cast<TextInput *>(hostComponent());
    QWidget *edit = part(QStringLiteral("textDisplay"));
    const bool focused = edit && edit->hasFocus();
    const bool marked = input && !input->errorString().isEmpty();

    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::white;
    const QVariant bg = style(QStringLiteral("contentBackgroundColor"));
    // The style is read as a colour string; when it is unset the fill stays white.
    if (bg.isValid())
        fill = QColor(bg.toString());
    const qreal borderWidth = marked || focused ? 2.0 : 1.0;
    // The error colour wins over the focus colour when both apply; either one gives the 2 px
    // border.
    const QColor border = marked    ? QColor(0xc0, 0x39, 0x2b)
                          : focused ? QColor(0x48, 0x7a, 0x9e)
                                    : QColor(0x9a, 0xa7, 0xb2);
    // A pen straddles its path, so the path is moved in by half the border to keep the stroke
    // inside. For a 2 px border, 200 x 40 becomes 198 x 38 starting at (1, 1).
    const QRectF r =
        QRectF(rect).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    // The stored size is a full ellipse diameter: 12 gives a radius of 6, and 0 gives square
    // corners.
    const qreal radius = m_cornerEllipseSize / 2;
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(fill);
    if (radius > 0)
        painter.drawRoundedRect(r, radius, radius);
    else
        painter.drawRect(r);
}
