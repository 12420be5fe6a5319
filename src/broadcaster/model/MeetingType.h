#pragma once

// The two kinds of meeting. Every meeting read from the login response is unscheduled;
// the information pop-up decides by the start time instead.
class MeetingType
{
public:
    static constexpr int MEETING_TYPE_UNSCHEDULED = 1;
    static constexpr int MEETING_TYPE_SCHEDULED = 2;
};
