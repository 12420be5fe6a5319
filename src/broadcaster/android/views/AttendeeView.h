#pragma once

#include "broadcaster/android/views/CommonViewTemplate.h"

class AttendeeList;
class ClientContext;
class SwipeRecognizer;

// The phone attendee screen: one attendee list above the phone video screen, enabled on each
// activation (an audience member's only while the public attendee list is allowed). A left swipe
// and Back leave with slideLeft; the attendee subscription stays open after it.
class AttendeeView : public CommonViewTemplate
{
    Q_OBJECT
public:
    explicit AttendeeView(QWidget *parent = nullptr, ClientContext *context = nullptr);

    void changeAttendeeListStatus(bool flag);

    // A swipe with its horizontal offset: +1 to the right, -1 to the left.
    void onSwipe(int offsetX);

    AttendeeList *attendeeList() const { return m_list; }
    SwipeRecognizer *swipeRecognizer() const { return m_swipe; }

protected:
    void activate() override;

private:
    ClientContext *m_context;
    AttendeeList *m_list;
    SwipeRecognizer *m_swipe;
};
