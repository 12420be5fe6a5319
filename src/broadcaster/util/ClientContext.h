#pragma once

#include "broadcaster/util/DeviceMetrics.h"

class AttendeeCollection;
class BroadcasterConfig;
class ChatHistory;
class NetConnection;
class SharedObject;

// What the chat and attendee components use of the application-wide state: the connection, the
// configuration, the chat history and the attendee collection with its subscription. The app's
// components read ApplicationCache through application(); a test that runs several clients in one
// process gives each component a context of its own.
class ClientContext
{
public:
    virtual ~ClientContext() = default;

    virtual NetConnection *connection() const;
    virtual BroadcasterConfig *configuration() const;
    virtual ChatHistory *chatHistory() const;
    virtual AttendeeCollection *attendeeList() const;
    virtual SharedObject *soAttendees() const;
    virtual void setSoAttendees(SharedObject *sharedObject);
    virtual double scaleFactor() const;
    // The device class of the configuration and the scale factor, as the layouts read them.
    DeviceMetrics metrics() const;

    // The application-wide state.
    static ClientContext *application();
};
