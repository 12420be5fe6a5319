#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// The soft keyboard on a desktop: it "opens" when an editable text input gains the focus and
// "closes" when the focus leaves it, with the emulated device's keyboard area as its height
// (DeviceProfile::softKeyboardArea; a profile without one never opens it).
class SoftKeyboard : public QObject
{
    Q_OBJECT
public:
    static SoftKeyboard *instance();

    bool isOpen() const { return m_input != nullptr; }
    QWidget *input() const { return m_input; }
    int height() const;

    static bool takesKeyboard(const QWidget *widget);

    // The application-wide setting that shrinks the screen to the space above the open keyboard
    // (off at start; the view navigator follows it).
    bool resizesScreen() const { return m_resizesScreen; }
    void setResizesScreen(bool on);
    // The height the screen loses now: the keyboard's while it is open and the setting is on.
    int screenInset() const { return m_resizesScreen ? height() : 0; }

signals:
    void activated(QWidget *input, int height);
    void deactivated(QWidget *input);
    void resizesScreenChanged(bool on);

private:
    explicit SoftKeyboard(QObject *parent);
    void onFocusChanged(QWidget *old, QWidget *now);

    QPointer<QWidget> m_input;
    bool m_resizesScreen = false;
};
