/*
 * Presents the host's meeting list as a flat Qt list model without keeping a copy: each query
 * reads the host record afresh. Changes of the record reach the views as full resets, and data()
 * goes through meetingAt(), whose range check also covers a missing host or list.
 */
#include "broadcaster/model/MeetingListModel.h"

#include "broadcaster/model/Host.h"

MeetingListModel::MeetingListModel(Host *host, QObject *parent) : QAbstractListModel(parent), m_host(host)
{
    if (m_host) {
        connect(m_host, &Host::meetingListChanged, this, [this] {
            beginResetModel();
            endResetModel();
        });
        // A record deleted under the list leaves it empty.
        connect(m_host, &QObject::destroyed, this, [this] {
            // QPointer is cleared before destroyed is emitted, so views that ask again during this
            // reset already get zero rows.
            beginResetModel();
            endResetModel();
        });
    }
}

int MeetingListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    if (parent.isValid() || !m_host || !m_host->meetingList())
        return 0;
    return int(m_host->meetingList()->size());
}

std::optional<Meeting> MeetingListModel::meetingAt(int row) const
{
    // rowCount() is 0 without a host or a list, so passing this check also makes the dereferences
    // below valid.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return m_host->meetingList()->at(row);
}

QVariant MeetingListModel::data(const QModelIndex &index, int role) const
{
    // An index of another model, such as a proxy's, is refused because its row may mean a
    // different meeting here.
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const std::optional<Meeting> meeting = meetingAt(index.row());
    if (!meeting)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return formatString(meeting->title, LABEL_LENGTH_CUT_OFF);
    case MessageRole:
        return formatString(meeting->description, MESSAGE_LENGTH_CUT_OFF);
    case MeetingRole:
        return QVariant::fromValue(*meeting);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> MeetingListModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"},
            {LabelRole, "label"},
            {MessageRole, "message"},
            {MeetingRole, "meeting"}};
}

QString MeetingListModel::formatString(const QString &text, int limit)
{
    // A text of exactly limit units stays whole; with limit 40, one of 41 becomes 40 units plus
    // the three dots, 43 in all.
    if (text.size() > limit)
        return text.left(limit) + QStringLiteral("...");
    return text;
}
