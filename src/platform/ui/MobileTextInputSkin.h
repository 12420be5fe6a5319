#pragma once

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableComponent.h"

#include <QColor>

// The toolkit's look of a single-line text input: a filled frame with rounded corners, a border
// that darkens while the field has focus and turns red while the field is marked as failing its
// validator, and the editing part "textDisplay" inset by the padding.
class MobileTextInputSkin : public Skin
{
    Q_OBJECT
public:
    explicit MobileTextInputSkin(QObject *parent = nullptr);

    // The corner rounding of the frame, as the width and height of the corner ellipse.
    qreal cornerEllipseSize() const { return m_cornerEllipseSize; }

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

protected:
    void attached() override;
    void styleChanged(const QString &name) override;

    void setCornerEllipseSize(qreal size) { m_cornerEllipseSize = size; }

private:
    qreal m_cornerEllipseSize = 12;
    int m_padding = 10;
};
