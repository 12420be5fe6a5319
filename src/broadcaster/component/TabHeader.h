#pragma once

#include <QWidget>

class QLabel;
class ToggleSwitch;

// The header of a tablet side tab: a band with the tab's title and, where the owner allows it,
// the permission switch. A flip by the user raises "toggleSwitch" (code 1 now on, 2 now off);
// changes made in code raise nothing.
class TabHeader : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool enableSwitch READ enableSwitch WRITE setEnableSwitch NOTIFY enableSwitchChanged)
    Q_PROPERTY(bool isOn READ isOn WRITE setIsOn NOTIFY isOnChanged)
public:
    explicit TabHeader(QWidget *parent = nullptr, double scaleFactor = 1);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool enableSwitch() const { return m_enableSwitch; }
    void setEnableSwitch(bool enable);
    bool isOn() const { return m_isOn; }
    void setIsOn(bool on);

    // Turns the switch to the other position; raises nothing.
    void rollBackControl();
    void enableSwitchControl(bool enable);

    ToggleSwitch *toggleControl() const { return m_toggleControl; }
    QLabel *titleLabel() const { return m_titleLabel; }

signals:
    void titleChanged();
    void enableSwitchChanged();
    void isOnChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    bool m_enableSwitch = false;
    bool m_isOn = false;
    QLabel *m_titleLabel;
    ToggleSwitch *m_toggleControl;
};
