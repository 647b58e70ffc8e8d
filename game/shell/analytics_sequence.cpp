/*
 * Tracks a position in an ordered list of steps and moves it forward one at a time, logging and
 * storing each advance. setEvents must come before the first report, since an empty list rejects
 * every index.
 */
#include "shell/analytics_sequence.h"

#include "toy/platform/analytics.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

AnalyticsSequence::AnalyticsSequence(std::string eventName, std::string key)
    : eventName(std::move(eventName)), key(std::move(key)) {
    state = int16_t(toy::world().prefs().getInt(this->key, -1));
}

void AnalyticsSequence::setEvents(std::vector<std::string> steps) { events = std::move(steps); }

void AnalyticsSequence::saveNextEvent(const std::string& name) {
    for (size_t index = 0; index < events.size(); ++index)
        if (events[index] == name) saveNextEvent(int(index));
}

void AnalyticsSequence::saveNextEvent(int index) {
    // With state 1, only index 2 passes; repeats and skips are dropped.
    if (index != state + 1 || index < 0 || index >= int(events.size())) return;
    toy::World& world = toy::world();
    world.system<toy::Analytics>().logEvent(eventName, {{key, events[index]}});
    world.prefs().setInt(key, index);
    state = int16_t(index);
}
