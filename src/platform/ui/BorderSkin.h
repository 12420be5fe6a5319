#pragma once

#include "platform/ui/Skin.h"

#include <QColor>

// The toolkit's rectangular border drawing of a container (a plain canvas): its background from
// "backgroundColor" and "backgroundAlpha" (none while no colour is set), rounded by
// "cornerRadius", and a border of "borderThickness" in "borderColor" at "borderAlpha" while
// "borderStyle" is "solid". The styles are read at every drawing (Skin::style: the skin's own
// style name first, then the container's).
class BorderSkin : public Skin
{
    Q_OBJECT
public:
    explicit BorderSkin(QObject *parent = nullptr);

    void paint(QPainter &painter, const QRect &rect) override;

protected:
    void styleChanged(const QString &name) override;
};
