#pragma once

#include <QWidget>

// A number in a ring: the strip's slot badges.
class CircleNumber : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString numberText READ numberText WRITE setNumberText NOTIFY numberTextChanged)
    Q_PROPERTY(QString ringColor READ ringColor WRITE setRingColor NOTIFY ringColorChanged)
public:
    explicit CircleNumber(QWidget *parent = nullptr);

    QString numberText() const { return m_numberText; }
    void setNumberText(const QString &text);
    QString ringColor() const { return m_ringColor; }
    void setRingColor(const QString &color);

    // "phone" (ring 5, label 25 with 5 above it) or "tablet" (ring 13).
    QString currentState() const { return m_state; }
    void setCurrentState(const QString &state);
    int ringWeight() const;

    // "0x16aca3" and "#16aca3" alike.
    static QColor colorOf(const QString &hex);

signals:
    void numberTextChanged(const QString &text);
    void ringColorChanged(const QString &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_numberText = QStringLiteral("0");
    QString m_ringColor = QStringLiteral("0x16aca3");
    QString m_state = QStringLiteral("phone");
};
