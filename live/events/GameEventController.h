// The fan-out shared by the live events' controllers: a scene singleton holding the scene's
// events in designer order, passing every battle moment on to each event, which decides for
// itself whether it acts.
#pragma once

#include <vector>

#include "core/base/Singleton.h"

template <class Self, class Event>
class GameEventController : public Singleton<Self> {
public:
    std::vector<Ref<Event>> events;

    // Init on every event, in list order.
    void InitEvents() {
        ForEachEvent([](Event& e) { e.Init(); });
    }

protected:
    // Over a copy: an event's reaction may rebuild the list.
    template <class F>
    void ForEachEvent(F&& f) {
        const std::vector<Ref<Event>> copy = events;
        for (const Ref<Event>& ref : copy)
            if (Event* e = ref.Get()) f(*e);
    }
};
