#pragma once

#include "platform/ui/ButtonSkinBase.h"

// A plain caption button: one flat fill in colorString (tinted by the chrome colour; the caption
// is not), with the remembered corner radius. Pressing changes nothing; disabled, the whole button
// is drawn at half opacity.
class SimpleButtonColorSkin : public ButtonSkinBase
{
    Q_OBJECT
    Q_PROPERTY(QString colorString READ colorString WRITE setColorString NOTIFY colorStringChanged)
public:
    explicit SimpleButtonColorSkin(QObject *parent = nullptr);

    // "0x" and six hex digits; a new value repaints the fill at once.
    QString colorString() const { return m_colorString; }
    void setColorString(const QString &value);
    QColor fillColor() const;

    void paint(QPainter &painter, const QRect &rect) override;

    // The flat fill these skins share.
    static void paintFill(QPainter &painter, const QRect &rect, const QColor &color, qreal radius);

signals:
    void colorStringChanged(const QString &value);

protected:
    void attached() override;

private:
    QString m_colorString = QStringLiteral("0xffffff");
};
