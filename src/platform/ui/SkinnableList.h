#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QPointer>

class QListView;

// A list whose look is a skin: the list view (rows, model, selection) is the list's own and keeps
// its contents across skins; the skin offers the part "scroller" holding the part "dataGroup",
// into which the list puts its view. States "normal" and "disabled" follow the enabled flag.
class SkinnableList : public SkinnableComponent
{
    Q_OBJECT
public:
    explicit SkinnableList(QWidget *parent = nullptr);

    QListView *view() const { return m_view; }

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString stateName() const;

    QListView *m_view;
    QPointer<QWidget> m_dataGroup;
};
