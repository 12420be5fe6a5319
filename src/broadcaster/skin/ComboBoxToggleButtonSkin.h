#pragma once

#include "platform/ui/ButtonSkinBase.h"

#include <QPainterPath>

// The face of a drop-down: a flat light fill, the caption on the left and a downward mark on the
// right, drawn last; the eight toggle states (selected while the list is open) look alike but
// for the disabled ones, drawn at half opacity. No tint.
class ComboBoxToggleButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit ComboBoxToggleButtonSkin(QObject *parent = nullptr);

    static QColor fillColor() { return QColor(0xf4, 0xf6, 0xf8); }
    static QColor markColor() { return QColor(0x3b, 0x64, 0x85); }
    // The mark as drawn in a face of that size.
    static QPainterPath mark(const QRect &rect);

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

protected:
    void attached() override;
};
