/*
 * Hands out plain public members through the ClientContext getters, so a test sets up a
 * participant by assigning fields. The pointers start null and are not deleted here, while the
 * history and attendee list live and die with the object.
 */
#pragma once

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"

// One participant's own state for the components, so that several participants can share one
// test process beside the application-wide state.
class MemberContext : public ClientContext
{
public:
    NetConnection *nc = nullptr;
    BroadcasterConfig *config = nullptr;
    ChatHistory history;
    AttendeeCollection attendees;
    SharedObject *so = nullptr;

    NetConnection *connection() const override { return nc; }
    BroadcasterConfig *configuration() const override { return config; }
    // The getter is const but returns a mutable pointer, so writing through it is defined only if
    // the MemberContext itself was not created const.
    ChatHistory *chatHistory() const override { return const_cast<ChatHistory *>(&history); }
    AttendeeCollection *attendeeList() const override { return const_cast<AttendeeCollection *>(&attendees); }
    SharedObject *soAttendees() const override { return so; }
    void setSoAttendees(SharedObject *s) override { so = s; }
    double scaleFactor() const override { return 1; }
};
