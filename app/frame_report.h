// What --report-frames prints at exit: the median, 95th and 99th percentile of the time
// each frame took from its start until it was shown (the wait for the next frame not
// counted), the same for each phase of it, which renderer drew, and the slowest frames
// (so a spike can be traced to the moment of play it belongs to), and apart the frames
// of the scene changes (the frame that swaps the scene and the new scene's first one).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class FrameReport {
public:
    // Seconds, for one frame: all of it, and its physics, drawing and showing.
    struct Frame {
        uint64_t number = 0;  // the World's frame count
        double total = 0;
        double physics = 0;
        double render = 0;
        double present = 0;
        // The frame a scene replaced the old one in, or the new scene's first frame.
        bool sceneChange = false;
    };

    void add(const Frame& frame) { frames_.push_back(frame); }
    size_t size() const { return frames_.size(); }
    void print(std::ostream& out, const std::string& renderer) const;

    // The value at `fraction` (0.5, 0.95, 0.99) of the sorted values, by nearest rank;
    // 0 for none.
    static double percentile(std::vector<double> values, double fraction);

    static constexpr size_t kSlowestShown = 5;

private:
    void printSlowest(std::ostream& out) const;
    void printSceneChanges(std::ostream& out) const;

    std::vector<Frame> frames_;
};
