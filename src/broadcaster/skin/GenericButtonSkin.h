#pragma once

#include "platform/ui/ButtonSkinBase.h"

class AssetImage;
class QLabel;

// An icon button of the host control bar: a rounded rectangle (tinted by the host's chrome colour)
// under the group "createSymbol" with one image, the picture in buttonIcon (exempt from the tint).
// No caption and no icon part: a caption the button carries is not shown. Disabled, the whole skin
// is drawn at half opacity; the other states look alike.
class GenericButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit GenericButtonSkin(QObject *parent = nullptr);

    const AssetImage *buttonIcon() const { return m_buttonIcon; }
    void setButtonIcon(const AssetImage *icon);
    int labelWidth() const { return m_labelWidth; }
    void setLabelWidth(int w) { m_labelWidth = w; }

    QWidget *createSymbol() const { return stateElement(QStringLiteral("createSymbol")); }

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

    // The rectangle of the control bar's icon buttons (also drawn by GenericToggleButtonSkin).
    static void paintRectangle(QPainter &painter, const QRect &rect);
    // A horizontal group holding one image element showing the picture (empty for none).
    static QWidget *makeSymbolGroup(QWidget *parent, const AssetImage *picture);
    static void showPicture(QWidget *group, const AssetImage *picture);
    // Centres each made group in the rectangle.
    static void centre(QWidget *group, const QRect &rect);

signals:
    void buttonIconChanged();

protected:
    void attached() override;

private:
    const AssetImage *m_buttonIcon = nullptr;
    int m_labelWidth = 58;
};
