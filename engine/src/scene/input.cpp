#include "toy/scene/input.h"

#include <algorithm>

namespace toy {

void Input::fingerDown(int fingerId, Vec2 position) {
    // A finger that was still down (a missed up) starts over.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [&](const Finger& f) { return f.id == fingerId && f.began; }),
                   fingers_.end());
    fingers_.push_back({fingerId, position, position});
}

void Input::fingerMove(int fingerId, Vec2 position) {
    for (auto& f : fingers_)
        if (f.id == fingerId && !f.up) f.position = position;
}

void Input::fingerUp(int fingerId, Vec2 position) {
    for (auto& f : fingers_)
        if (f.id == fingerId && !f.up) {
            f.position = position;
            f.up = true;
        }
}

void Input::fingerCancel(int fingerId) {
    for (auto& f : fingers_)
        if (f.id == fingerId && !f.up) f.up = f.canceled = true;
}

void Input::mouseMove(Vec2 position) { mousePosition_ = position; }

void Input::mouseButton(bool down) {
    if (down == mouseRaw_) return;
    mouseRaw_ = down;
    if (down)
        mousePressPending_ = true;
    else
        mouseReleasePending_ = true;
}

void Input::typeText(const std::string& text) { pendingText_ += text; }
void Input::pressKey(int key) { pendingKeys_.push_back(key); }

void Input::beginFrame() {
    touches_.clear();
    // A finger that went down and up between two frames still shows Began,
    // and Ended in the next frame, so no touch is lost.
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastReported;
        if (!f.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.began = true;
        } else if (f.up) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            f.down = false;
        } else {
            t.phase = t.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        f.lastReported = f.position;
        touches_.push_back(t);
    }
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; }),
                   fingers_.end());

    // The button's press and release each show for one frame, in order.
    mouseDownThisFrame_ = mouseUpThisFrame_ = false;
    if (mousePressPending_ && !mouseHeld_) {
        mouseDownThisFrame_ = true;
        mouseHeld_ = true;
        mousePressPending_ = false;
    } else if (mouseReleasePending_ && mouseHeld_) {
        mouseUpThisFrame_ = true;
        mouseHeld_ = false;
        mouseReleasePending_ = false;
        // A press queued after this release shows in the next frame.
    } else {
        mousePressPending_ = mouseReleasePending_ = false;
    }
    text_.swap(pendingText_);
    pendingText_.clear();
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
}

bool Input::primaryPointer(Vec2& position, bool& down) const {
    if (!touches_.empty()) {
        position = touches_.front().position;
        down = touches_.front().phase != TouchPhase::Ended && touches_.front().phase != TouchPhase::Canceled;
        return true;
    }
    position = mousePosition_;
    down = mouseHeld_;
    return true;
}

}  // namespace toy
