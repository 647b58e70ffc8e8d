/*
 * Turns the recorded frames into text lines of percentiles in milliseconds. print() runs the same
 * line-making lambda over the whole frame and over each phase, then adds the slowest frames and
 * the scene changes. The frames are stored in seconds and converted only while printing.
 */
#include "frame_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

// Takes its values by copy because nth_element reorders them. Five values at 0.5 give ceil(2.5) =
// 3, so the third smallest, at index 2. The clamp lifts rank 0 to 1, which keeps the subtraction
// from wrapping round below zero.
double FrameReport::percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto rank = size_t(std::ceil(fraction * double(values.size())));
    const size_t at = std::clamp<size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

void FrameReport::print(std::ostream& out, const std::string& renderer) const {
    out << "report: renderer " << renderer << "\n";
    out << "report: frames " << frames_.size() << "\n";
    auto line = [&](const char* name, const std::function<double(const Frame&)>& part) {
        std::vector<double> ms;
        ms.reserve(frames_.size());
        for (const Frame& f : frames_) ms.push_back(std::max(0.0, part(f)) * 1000);
        char text[160];
        std::snprintf(text, sizeof text, "report: %s ms p50 %.2f p95 %.2f p99 %.2f\n", name,
                      percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 0.99));
        out << text;
    };
    line("frame", [](const Frame& f) { return f.total; });
    // What the other phases leave over. A difference of separate measurements can come out
    // slightly negative, hence the floor at 0 in the lambda above.
    line("input and logic", [](const Frame& f) { return f.total - f.physics - f.render - f.present; });
    line("physics", [](const Frame& f) { return f.physics; });
    line("render", [](const Frame& f) { return f.render; });
    line("present", [](const Frame& f) { return f.present; });
    printSlowest(out);
    printSceneChanges(out);
}

void FrameReport::printSceneChanges(std::ostream& out) const {
    std::vector<double> ms;
    for (const Frame& f : frames_)
        if (f.sceneChange) ms.push_back(f.total * 1000);
    // A run without scene changes prints no line, and max_element below needs at least one value.
    if (ms.empty()) return;
    char text[160];
    std::snprintf(text, sizeof text, "report: scene change frames %zu ms p50 %.2f p99 %.2f max %.2f\n",
                  ms.size(), percentile(ms, 0.5), percentile(ms, 0.99),
                  *std::max_element(ms.begin(), ms.end()));
    out << text;
}

void FrameReport::printSlowest(std::ostream& out) const {
    // Sorting pointers leaves frames_ in the order of play. With three frames recorded, shown is 3
    // rather than kSlowestShown.
    std::vector<const Frame*> slowest;
    for (const Frame& f : frames_) slowest.push_back(&f);
    const size_t shown = std::min(kSlowestShown, slowest.size());
    std::partial_sort(slowest.begin(), slowest.begin() + long(shown), slowest.end(),
                      [](const Frame* a, const Frame* b) { return a->total > b->total; });
    out << "report: slowest frames (number: ms, render, present)";
    for (size_t i = 0; i < shown; ++i) {
        const Frame& f = *slowest[i];
        char text[96];
        std::snprintf(text, sizeof text, " %llu: %.2f, %.2f, %.2f", (unsigned long long)f.number,
                      f.total * 1000, f.render * 1000, f.present * 1000);
        out << text << (i + 1 < shown ? ";" : "");
    }
    out << "\n";
}
