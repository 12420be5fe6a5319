#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

class Attendee;

// The attendee collection as the grid shows it: sorted by a column's data field, compared as
// texts by a collator of the user's locale (so accents sort with their letters).
class AttendeeSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit AttendeeSortModel(QObject *parent = nullptr);

    // Negative, zero or positive, as the two records' fields of the column compare.
    int sortCompareFunction(const Attendee *a, const Attendee *b, int column) const;
    void setCollatorLocale(const QLocale &locale) { m_collator.setLocale(locale); }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QCollator m_collator;
};
