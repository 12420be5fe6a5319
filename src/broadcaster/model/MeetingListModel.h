#pragma once

#include "broadcaster/model/Host.h"

#include <QAbstractListModel>
#include <QPointer>

#include <optional>

// The signed-in host's meetings as list rows, in the order of the host record, so that a row is
// the meeting's index there. Follows the record's changes.
class MeetingListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int LABEL_LENGTH_CUT_OFF = 40;
    static constexpr int MESSAGE_LENGTH_CUT_OFF = 40;

    enum Role
    {
        // The row's label line: the title, cut (also the display role).
        LabelRole = Qt::UserRole + 1,
        // The row's message line: the description, cut.
        MessageRole,
        // The whole Meeting.
        MeetingRole,
    };

    explicit MeetingListModel(Host *host, QObject *parent = nullptr);

    Host *host() const { return m_host; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    std::optional<Meeting> meetingAt(int row) const;

    // A text longer than limit becomes its first limit units and "...".
    static QString formatString(const QString &text, int limit);

private:
    QPointer<Host> m_host;
};
