#pragma once

#include "platform/ui/View.h"

class QLabel;

// The in-meeting screen until the video screens exist: it tells the user he is in the
// broadcast, under which name and in which role.
class MeetingPlaceholderView : public View
{
    Q_OBJECT
public:
    explicit MeetingPlaceholderView(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *detailLabel() const { return m_detail; }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QLabel *m_logo;
    QLabel *m_title;
    QLabel *m_detail;
};
