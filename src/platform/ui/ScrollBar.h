#pragma once

#include "platform/ui/SkinnableButton.h"
#include "platform/ui/SkinnableComponent.h"

#include <QPointer>

// A scroll bar whose look is a skin. The skin offers four push-button parts: "track", "thumb",
// "decrementButton" and "incrementButton", and places the track and the two buttons; the bar
// puts the thumb on the track for its value. States "normal", "disabled" and "inactive" (nothing
// to scroll: the range is empty), whose changes the skin makes. With a fixed thumb size the thumb keeps the
// length its skin gives it instead of following the visible share of the content.
class ScrollBar : public SkinnableComponent
{
    Q_OBJECT
public:
    static inline const QString STATE_NORMAL = QStringLiteral("normal");
    static inline const QString STATE_DISABLED = QStringLiteral("disabled");
    static inline const QString STATE_INACTIVE = QStringLiteral("inactive");

    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setRange(int minimum, int maximum);
    int value() const { return m_value; }
    void setValue(int value);
    int pageStep() const { return m_pageStep; }
    void setPageStep(int step) { m_pageStep = qMax(1, step); }
    int singleStep() const { return m_singleStep; }
    void setSingleStep(int step) { m_singleStep = qMax(1, step); }
    bool fixedThumbSize() const { return m_fixedThumbSize; }
    void setFixedThumbSize(bool fixed);

    SkinnableButton *track() const { return m_track; }
    SkinnableButton *thumb() const { return m_thumb; }
    SkinnableButton *decrementButton() const { return m_decrement; }
    SkinnableButton *incrementButton() const { return m_increment; }

    // Where the thumb stands on a track of that rectangle; the skin's layout calls it.
    QRect thumbGeometry(const QRect &track) const;
    void placeThumb();

signals:
    void valueChanged(int value);
    // The user moved the bar (arrow, track or thumb).
    void scrolled(int value);

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void userSet(int value);
    void refreshState();
    int along(const QPoint &p) const;
    int thumbLength(const QRect &track) const;

    Qt::Orientation m_orientation;
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    int m_pageStep = 10;
    int m_singleStep = 1;
    bool m_fixedThumbSize = false;
    QPointer<SkinnableButton> m_track;
    QPointer<SkinnableButton> m_thumb;
    QPointer<SkinnableButton> m_decrement;
    QPointer<SkinnableButton> m_increment;
    // For the filter, which hears the parts' last events while they are destroyed.
    QObject *m_trackObject = nullptr;
    QObject *m_thumbObject = nullptr;
    bool m_dragging = false;
    int m_dragOffset = 0;
};
