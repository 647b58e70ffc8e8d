// The input of one frame: touches with their phases, the left mouse button and
// its position, typed text, and the platform kind. Positions are screen pixels
// with the origin at the bottom left. The platform layer (or a test) feeds raw
// changes between frames; beginFrame() turns them into this frame's state.
#pragma once

#include <string>
#include <vector>

#include "toy/core/math.h"

namespace toy {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class PlatformKind { Desktop, Phone, Web };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
};

class Input {
public:
    // Raw changes, applied at the next frame's start.
    void fingerDown(int fingerId, Vec2 position);
    void fingerMove(int fingerId, Vec2 position);
    void fingerUp(int fingerId, Vec2 position);
    void fingerCancel(int fingerId);
    void mouseMove(Vec2 position);
    void mouseButton(bool down);
    void typeText(const std::string& text);
    void pressKey(int key);  // platform key codes: backspace 8, return 13

    // Phase 1 of the frame.
    void beginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    bool mouseDown() const { return mouseDownThisFrame_; }
    bool mouseHeld() const { return mouseHeld_; }
    bool mouseUp() const { return mouseUpThisFrame_; }
    Vec2 mousePosition() const { return mousePosition_; }
    const std::string& text() const { return text_; }
    const std::vector<int>& keys() const { return keys_; }

    // The first touch, else the left button: where it is and whether it is down.
    bool primaryPointer(Vec2& position, bool& down) const;

    PlatformKind platform() const { return platform_; }
    void setPlatform(PlatformKind kind) { platform_ = kind; }
    // The mouse stands for finger 10 on desktop (the editor case) and web builds.
    bool mouseIsFinger() const { return platform_ != PlatformKind::Phone; }

private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastReported;
        bool down = true;
        bool up = false;
        bool canceled = false;
        bool began = false;
    };
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool mouseHeld_ = false, mouseRaw_ = false, mouseDownThisFrame_ = false, mouseUpThisFrame_ = false;
    bool mousePressPending_ = false, mouseReleasePending_ = false;
    Vec2 mousePosition_{0, 0};
    std::string text_, pendingText_;
    std::vector<int> keys_, pendingKeys_;
    PlatformKind platform_ = PlatformKind::Desktop;
};

}  // namespace toy
