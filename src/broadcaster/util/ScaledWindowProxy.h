#pragma once

#include <QGraphicsProxyWidget>

// The proxy of a DeviceWindow's application window. Qt draws no widget that carries a graphics
// effect (an opacity fade, a drop shadow) through a scaled painter, so where such a widget is
// exposed the proxy renders the exposed rectangle into an unscaled picture, as a screenshot does,
// and draws that through the view's scale. Its pop-ups' proxies do the same.
class ScaledWindowProxy : public QGraphicsProxyWidget
{
    Q_OBJECT
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected slots:
    // Qt calls it by name for each pop-up of the window (it is no virtual function).
    QGraphicsProxyWidget *newProxyWidget(const QWidget *child);
};
