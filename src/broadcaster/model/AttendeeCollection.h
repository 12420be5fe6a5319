#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

class Attendee;

// The application-wide attendee collection: one Attendee per participant of "user_map", in
// order of arrival, no two with one id. As a table it has a name, a role and a chat column; the
// role and chat cells read RoleIdRole and EnableChatRole. collectionChange() follows every
// addition, removal, emptying and change of a record's field.
class AttendeeCollection : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn = 0,
        RoleColumn = 1,
        ChatColumn = 2,
        ColumnCount = 3
    };
    enum Role
    {
        RoleIdRole = Qt::UserRole + 1,
        EnableChatRole,
        AttendeeIdRole
    };

    explicit AttendeeCollection(QObject *parent = nullptr);
    ~AttendeeCollection() override;

    int length() const { return int(m_attendees.size()); }
    Attendee *attendeeAt(int row) const { return m_attendees.value(row); }
    Attendee *find(const QString &id) const;
    int indexOf(const QString &id) const;

    // One synchronisation of "user_map": "change" items apply the slot's entry, "delete" items
    // remove the slot's participant; items without a slot name and other codes change nothing.
    void applyChanges(const QVariantMap &data, const QVariantList &changes);
    // A known participant takes the entry's chat flag ("chatBlocked" absent counts as false);
    // his name and role stay as they first came. An unknown one is appended.
    void changeAttendee(const QVariantMap &entry, const QString &slotName = QString());
    void deleteAttendee(const QString &id);
    void removeAll();

    // The data field of a column, as the grid's sorting and cells read it.
    static QString dataField(int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void collectionChange();

private:
    void watch(Attendee *attendee);

    QList<Attendee *> m_attendees;
};
