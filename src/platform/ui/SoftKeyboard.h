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

signals:
    void activated(QWidget *input, int height);
    void deactivated(QWidget *input);

private:
    explicit SoftKeyboard(QObject *parent);
    void onFocusChanged(QWidget *old, QWidget *now);

    QPointer<QWidget> m_input;
};
