#pragma once

#include "broadcaster/android/views/CommonViewTemplate.h"

class AttendeeList;
class ClientContext;

// The phone attendee screen: one attendee list, enabled on each activation (an audience member's
// only while the public attendee list is allowed). Back pops it with slideLeft.
class AttendeeView : public CommonViewTemplate
{
    Q_OBJECT
public:
    explicit AttendeeView(QWidget *parent = nullptr, ClientContext *context = nullptr);

    void changeAttendeeListStatus(bool enabled);
    AttendeeList *attendeeList() const { return m_list; }

protected:
    void activate() override;

private:
    ClientContext *m_context;
    AttendeeList *m_list;
};
