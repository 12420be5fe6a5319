/*
 * Keeps the attendees as a flat table model that follows the synchronised "user_map". applyChanges
 * sends each change item to changeAttendee or deleteAttendee, which update the list between the
 * model's begin and end calls. The list owns its Attendee objects, and watch turns their
 * propertyChange into dataChanged and collectionChange. Views thus follow both row changes and
 * field changes.
 */
#include "broadcaster/model/AttendeeCollection.h"

#include "broadcaster/model/Attendee.h"

AttendeeCollection::AttendeeCollection(QObject *parent) : QAbstractTableModel(parent) {}

AttendeeCollection::~AttendeeCollection()
{
    // The attendees are created without a QObject parent, so they must be deleted here.
    qDeleteAll(m_attendees);
}

int AttendeeCollection::indexOf(const QString &id) const
{
    for (int i = 0; i < m_attendees.size(); ++i)
        if (m_attendees.at(i)->id() == id)
            return i;
    return -1;
}

Attendee *AttendeeCollection::find(const QString &id) const
{
    const int i = indexOf(id);
    return i < 0 ? nullptr : m_attendees.at(i);
}

void AttendeeCollection::applyChanges(const QVariantMap &data, const QVariantList &changes)
{
    // Items are applied in list order, so a delete followed by a change of the same slot adds the
    // participant again at the end.
    for (const QVariant &item : changes) {
        const QVariantMap change = item.toMap();
        const QString name = change.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            continue;
        const QString code = change.value(QStringLiteral("code")).toString();
        if (code == QLatin1String("change")) {
            const QVariant value = data.value(name);
            // A slot whose value is missing or is not a map is skipped.
            if (value.typeId() == QMetaType::QVariantMap)
                changeAttendee(value.toMap(), name);
        } else if (code == QLatin1String("delete")) {
            deleteAttendee(name);
        }
    }
}

void AttendeeCollection::changeAttendee(const QVariantMap &entry, const QString &slotName)
{
    QString id = entry.value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        id = slotName; // the slot is named by the client id
    if (id.isEmpty())
        return;
    const bool enableChat = !entry.value(QStringLiteral("chatBlocked")).toBool();
    if (Attendee *known = find(id)) {
        // No signal is sent from here: a real change reaches collectionChange through watch, and
        // an equal flag stays silent.
        known->setEnableChat(enableChat);
        return;
    }
    auto *attendee = new Attendee;
    // The fields are filled before watch connects, so these setters cause no dataChanged for a row
    // that does not exist yet.
    attendee->setId(id);
    attendee->setName(entry.value(QStringLiteral("userName")).toString());
    attendee->setEnableChat(enableChat);
    attendee->setRoleId(Attendee::roleIdFromUserType(entry.value(QStringLiteral("userType"))));
    const int row = int(m_attendees.size());
    // The new row is the old size: with two attendees it is row 2, first and last alike.
    beginInsertRows(QModelIndex(), row, row);
    m_attendees.append(attendee);
    watch(attendee);
    endInsertRows();
    emit collectionChange();
}

void AttendeeCollection::deleteAttendee(const QString &id)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    Attendee *gone = m_attendees.takeAt(row);
    endRemoveRows();
    // Deleted after endRemoveRows, so the row is already gone from the model while views handle
    // the removal.
    delete gone;
    emit collectionChange();
}

void AttendeeCollection::removeAll()
{
    beginResetModel();
    // The copy keeps the pointers until the reset is over; the objects are deleted once no row
    // refers to them. collectionChange follows even if the list was already empty.
    const QList<Attendee *> gone = m_attendees;
    m_attendees.clear();
    endResetModel();
    qDeleteAll(gone);
    emit collectionChange();
}

void AttendeeCollection::watch(Attendee *attendee)
{
    connect(attendee, &Attendee::propertyChange, this, [this, attendee]() {
        // The row is looked up at each signal because earlier removals shift it; a row number
        // captured at connect time would go stale.
        const int row = int(m_attendees.indexOf(attendee));
        if (row < 0)
            return;
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        emit collectionChange();
    });
}

// The names match Attendee's properties; a column outside the three gives an empty string.
QString AttendeeCollection::dataField(int column)
{
    switch (column) {
    case NameColumn:
        return QStringLiteral("name");
    case RoleColumn:
        return QStringLiteral("roleId");
    case ChatColumn:
        return QStringLiteral("enableChat");
    default:
        return QString();
    }
}

int AttendeeCollection::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_attendees.size());
}

int AttendeeCollection::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AttendeeCollection::data(const QModelIndex &index, int role) const
{
    // value() gives a null pointer for a row out of range, so a stale index yields an empty
    // QVariant.
    const Attendee *a = index.isValid() ? m_attendees.value(index.row()) : nullptr;
    if (!a)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Role and chat cells have no display text; their values come from the custom roles, which
        // ignore the column.
        return index.column() == NameColumn ? QVariant(a->name()) : QVariant();
    case RoleIdRole:
        return a->roleId();
    case EnableChatRole:
        return a->enableChat();
    case AttendeeIdRole:
        return a->id();
    default:
        return QVariant();
    }
}

QVariant AttendeeCollection::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles get no data; the three titles go through tr() for translation.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn:
        return tr("Name");
    case RoleColumn:
        return tr("Role");
    case ChatColumn:
        return tr("Chat");
    default:
        return QVariant();
    }
}
