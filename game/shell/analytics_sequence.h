// AnalyticsSequence: a funnel of named steps, each sent once per installation as the
// analytics event `eventName` with one parameter (`key` -> the step's name), and only
// right after the step before it; a step reported out of order is dropped. The last
// step sent is kept under the preference `key` (-1: none yet).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AnalyticsSequence {
public:
    // Reads the progress from the live World's preferences.
    AnalyticsSequence(std::string eventName, std::string key);

    void setEvents(std::vector<std::string> events);
    // Every step of that name, in order.
    void saveNextEvent(const std::string& state);
    void saveNextEvent(int state);

    std::string eventName;
    std::string key;
    std::vector<std::string> events;
    int16_t state = -1;
};
