#pragma once

#include <QStyledItemDelegate>

class CustomToolTip;

// The chat cell of the attendee grid: whether the participant may chat, painted from the row's
// record each time (the cell keeps no state). In an editable column a click on an audience row
// asks for the opposite permission (flipRequested); the record changes only when the server's
// attendee entry says so, so a lost call never shows as done.
class ChatStatusCellItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static inline const QString STATE_ACTIVE = QStringLiteral("active");
    static inline const QString STATE_INACTIVE = QStringLiteral("inActive");

    explicit ChatStatusCellItemRenderer(QObject *parent = nullptr);

    // The grid column's editable setting.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    // "active" for a record that may chat, "inActive" otherwise and for no record.
    static QString stateFor(const QModelIndex &index);
    static QString toolTipText(bool enableChat, bool editableAudienceRow);
    static int toolTipWidth(bool editableAudienceRow) { return editableAudienceRow ? 105 : 90; }
    CustomToolTip *createToolTip(const QModelIndex &index) const;
    bool canFlip(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    // The participant's id and the chat permission asked for.
    void flipRequested(const QString &userId, bool enabled);

private:
    bool m_editable = false;
};
