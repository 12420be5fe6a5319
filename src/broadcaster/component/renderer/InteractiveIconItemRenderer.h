#pragma once

#include "broadcaster/model/MeetingListModel.h"

#include <QAbstractItemDelegate>
#include <QRect>

class AssetImage;
class ViewStates;

// Paints the meeting rows of a list over a MeetingListModel and tells where a tap fell: the info
// icon, the title over the description, and the arrow at the end. It holds no row of its own; the
// list that shows the rows turns a tap into "list icon clicked", "list decorator clicked" or
// "list label clicked" by hitTest().
class InteractiveIconItemRenderer : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    static constexpr int LABEL_LENGTH_CUT_OFF = MeetingListModel::LABEL_LENGTH_CUT_OFF;
    static constexpr int MESSAGE_LENGTH_CUT_OFF = MeetingListModel::MESSAGE_LENGTH_CUT_OFF;

    enum class Hit
    {
        Icon,
        Decorator,
        Label,
    };

    explicit InteractiveIconItemRenderer(QObject *parent = nullptr);

    // Chooses the view state from the device class and the scale factor.
    void intRender();
    QString currentState() const;

    // A text longer than limit becomes its first limit units and "...".
    static QString formatString(const QString &text, int limit);

    // The boxes of a row that fills row (in the same coordinates).
    QRect iconRect(const QRect &row) const;
    QRect decoratorRect(const QRect &row) const;
    // Strictly inside the icon's box, else strictly inside the arrow's, else the label.
    Hit hitTest(const QRect &row, const QPoint &pos) const;

    const AssetImage *icon() const { return m_icon; }
    const AssetImage *decorator() const { return m_decorator; }
    int titleFontSize() const;
    qreal messageFontSize() const;
    // The height of every row.
    int rowHeight() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void applyState();
    QFont titleFont() const;
    QFont messageFont() const;
    int gap(double size) const;

    ViewStates *m_states = nullptr;
    const AssetImage *m_icon = nullptr;
    const AssetImage *m_decorator = nullptr;
    QSize m_iconSize;
    QSize m_decoratorSize;
};
