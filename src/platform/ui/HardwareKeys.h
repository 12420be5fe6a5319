#pragma once

#include <QObject>

#include <functional>

// The device's Back, Menu and Search keys on a desktop keyboard: Back is Qt::Key_Back or Escape,
// Menu is Qt::Key_Menu or F2, Search is Qt::Key_Search or F3. Each press (not its auto-repeat) is
// dispatched at the stage as a cancelable KeyboardUiEvent "keyDown" with the key code Qt::Key_Back,
// Qt::Key_Menu or Qt::Key_Search. When no listener prevents it, the default action (if one is set)
// runs. The key never reaches the focused widget.
class HardwareKeys : public QObject
{
    Q_OBJECT
public:
    using DefaultAction = std::function<void(int keyCode)>;

    // Watches every key press of the application. One at a time; the last installed wins.
    explicit HardwareKeys(QObject *parent = nullptr);
    ~HardwareKeys() override;

    void setDefaultAction(DefaultAction action) { m_defaultAction = std::move(action); }

    // Qt::Key_Back, Qt::Key_Menu or Qt::Key_Search for a hardware key, else 0.
    static int hardwareKeyFor(int qtKey);

    // Dispatches the key as a press would; returns false when a listener prevented its default.
    bool press(int keyCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DefaultAction m_defaultAction;
};
