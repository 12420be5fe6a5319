#pragma once

#include "platform/ui/ButtonSkinBase.h"

// A caption button with an icon: the flat fill of SimpleButtonColorSkin (colorString, tint,
// remembered corner radius, states), then the button's icon, then the caption.
class ButtonWithIconSkin : public ButtonSkinBase
{
    Q_OBJECT
    Q_PROPERTY(QString colorString READ colorString WRITE setColorString NOTIFY colorStringChanged)
public:
    explicit ButtonWithIconSkin(QObject *parent = nullptr);

    QString colorString() const { return m_colorString; }
    void setColorString(const QString &value);
    QColor fillColor() const;

    void paint(QPainter &painter, const QRect &rect) override;

signals:
    void colorStringChanged(const QString &value);

protected:
    void attached() override;

private:
    QString m_colorString = QStringLiteral("0xffffff");
};
