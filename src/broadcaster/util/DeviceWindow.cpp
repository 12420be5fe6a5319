#include "broadcaster/util/DeviceWindow.h"

#include "broadcaster/util/ScaledWindowProxy.h"

#include "platform/runtime/DeviceProfile.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>

bool DeviceWindow::isNeeded(const DeviceProfile &profile)
{
    return profile.scaleFactor() < 1;
}

bool DeviceWindow::prepareBeforeApplication()
{
    if (!isNeeded(DeviceProfile::current()))
        return false;
    qputenv("QT_SCALE_FACTOR", "1");
    return true;
}

DeviceWindow::DeviceWindow(QWidget *window, const DeviceProfile &profile) : m_window(window)
{
    const qreal scale = profile.scaleFactor();
    const QSize layoutSize(qRound(profile.width / scale), qRound(profile.height / scale));
    window->resize(layoutSize);
    auto *scene = new QGraphicsScene(this);
    // Drawn through an unscaled picture, so widgets with a graphics effect show.
    m_proxy = new ScaledWindowProxy;
    m_proxy->setWidget(window);
    scene->addItem(m_proxy);
    scene->setSceneRect(0, 0, layoutSize.width(), layoutSize.height());
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Only what changed is painted again through the scale: a video picture repaints its tile, not
    // the whole window (the window's own repaint manager hands the proxy its dirty rectangles).
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransform(QTransform::fromScale(scale, scale));
    setFixedSize(profile.width, profile.height);
    setWindowTitle(window->windowTitle());
    window->installEventFilter(this);
}

bool DeviceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(m_window->windowTitle());
    return QGraphicsView::eventFilter(watched, event);
}
