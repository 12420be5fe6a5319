#pragma once

#include <QAbstractButton>
#include <QColor>

// An on/off switch: a track with a sliding thumb and the label of the position beside it
// ("ON"/"OFF" unless a skin says otherwise). changed() reports the user's taps only, so code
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

    QString selectedLabel() const { return m_selectedLabel; }
    void setSelectedLabel(const QString &label);
    QString unselectedLabel() const { return m_unselectedLabel; }
    void setUnselectedLabel(const QString &label);
    // The label of the current position.
    QString currentLabel() const { return isSelected() ? m_selectedLabel : m_unselectedLabel; }

    // The thumb's size in layout units; the track is as high as the thumb and about twice as wide.
    static QSize defaultThumbSize() { return QSize(46, 36); }
    QSize thumbSize() const { return m_thumbSize; }
    void setThumbSize(const QSize &size);

    QSize sizeHint() const override;

signals:
    void changed(bool selected);
    void selectedChanged(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_chrome = QColor(0x80, 0x80, 0x80);
    QColor m_accent = QColor(0x2e, 0x9b, 0xd6);
    QString m_selectedLabel = QStringLiteral("ON");
    QString m_unselectedLabel = QStringLiteral("OFF");
    QSize m_thumbSize = defaultThumbSize();
};
