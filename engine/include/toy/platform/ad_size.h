// AdSize: a banner's size in density-independent points; the presenter turns it into
// pixels for the screen. banner() is the standard 320 x 50 strip.
#pragma once

namespace toy {

struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

}  // namespace toy
