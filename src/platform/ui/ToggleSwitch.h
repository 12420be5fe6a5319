#pragma once

#include <QAbstractButton>
#include <QColor>

// An on/off switch: a track with a sliding thumb. changed() reports the user's taps only, so code
// that sets the switch to follow a remote change does not hear itself; toggled() reports every change (also
// as selectedChanged()).
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }

    void setChromeColor(const QColor &c);
    void setAccentColor(const QColor &c);

    QSize sizeHint() const override { return QSize(100, 40); }

signals:
    void changed(bool selected);
    void selectedChanged(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_chrome = QColor(0x80, 0x80, 0x80);
    QColor m_accent = QColor(0x2e, 0x9b, 0xd6);
};
