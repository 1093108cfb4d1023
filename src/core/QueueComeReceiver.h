#pragma once

/// A component of a popup that wants to know when the message queue brings its popup up after
/// a wait ("OnQueueCome"). Popups shown at once are not told.
class QueueComeReceiver {
public:
    virtual ~QueueComeReceiver() = default;
    virtual void OnQueueCome() = 0;
};
