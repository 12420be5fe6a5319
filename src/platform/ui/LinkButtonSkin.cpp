#include "platform/ui/LinkButtonSkin.h"

#include <QPainter>

void LinkButtonSkin::updateDisplayList(double w, double h)
{
    // The toolkit's own look: a light highlight while touched.
    clearGraphics();
    QPainter p(&m_graphics);
    if (m_name.endsWith(QLatin1String("OverSkin")) || m_name == QLatin1String("overSkin") ||
        m_name.endsWith(QLatin1String("DownSkin")) || m_name == QLatin1String("downSkin")) {
        QColor c(0xee, 0xfe, 0xe6);
        p.fillRect(QRectF(0, 0, w, h), c);
    }
}
