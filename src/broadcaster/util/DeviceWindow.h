#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;
struct DeviceProfile;

// The desktop window of an emulated device whose density is below the 240 dpi that layouts are
// authored at. Qt's scale factor cannot shrink widgets (painting never goes below one device
// pixel per unit), so such a profile runs unscaled and this view shows the application window
// scaled down to the device's pixel size. Profiles at 240 dpi or more need no such window.
class DeviceWindow : public QGraphicsView
{
    Q_OBJECT
public:
    // Before the QApplication exists, once DeviceProfile has set the scale factor: takes Qt's
    // scale factor back to 1 where it would shrink. Returns whether a DeviceWindow is needed.
    static bool prepareBeforeApplication();
    static bool isNeeded(const DeviceProfile &profile);

    // Takes ownership of the window; it keeps its size in layout units.
    DeviceWindow(QWidget *window, const DeviceProfile &profile);

    QWidget *contentWindow() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QGraphicsProxyWidget *m_proxy;
};
