#include "broadcaster/model/AttendeeSortModel.h"

#include "broadcaster/model/Attendee.h"
#include "broadcaster/model/AttendeeCollection.h"

AttendeeSortModel::AttendeeSortModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // The C locale has no collation rules and would put every accented name after "z"; such a
    // device sorts by the common rules of a real locale instead.
    if (QLocale().language() == QLocale::C)
        m_collator.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
    setDynamicSortFilter(true);
}

int AttendeeSortModel::sortCompareFunction(const Attendee *a, const Attendee *b, int column) const
{
    const QString field = AttendeeCollection::dataField(column);
    if (field.isEmpty() || !a || !b)
        return 0;
    const QByteArray name = field.toLatin1();
    return m_collator.compare(a->property(name.constData()).toString(),
                              b->property(name.constData()).toString());
}

bool AttendeeSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const auto *collection = qobject_cast<const AttendeeCollection *>(sourceModel());
    if (!collection)
        return QSortFilterProxyModel::lessThan(left, right);
    const int c = sortCompareFunction(collection->attendeeAt(left.row()), collection->attendeeAt(right.row()),
                                      left.column());
    // Equal names keep their order of arrival.
    return c != 0 ? c < 0 : left.row() < right.row();
}
