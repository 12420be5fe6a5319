#pragma once

#include "platform/ui/ButtonSkinBase.h"

// What the flat caption-button skins share: one flat fill in colorString, tinted by the chrome colour
// (the caption and the icon, widgets of their own, are not), with the remembered corner radius and
// the push-button states; disabled, the whole button is drawn at half opacity. SimpleButtonColorSkin
// and ButtonWithIconSkin are two skins of their own on it.
class FlatButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
    Q_PROPERTY(QString colorString READ colorString WRITE setColorString NOTIFY colorStringChanged)
public:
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
    explicit FlatButtonSkin(QObject *parent = nullptr);
    void attached() override;

private:
    QString m_colorString = QStringLiteral("0xffffff");
};
