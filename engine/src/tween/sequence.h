// Sequence: a timeline of tweens and callbacks that plays as one tween (delay,
// loops, id, kill). Items are placed before it starts: appended after everything
// so far, joined to the start of the last item, or inserted at a time. A nested
// tween takes its start values when the timeline first reaches it.
#pragma once

#include <memory>
#include <vector>

#include "tween/tween.h"

namespace toy {

class Sequence final : public Tween {
public:
    Sequence();

    // False, with a warning, when the item cannot be placed.
    bool append(const std::shared_ptr<Tween>& tween) { return insert(duration(), tween); }
    bool join(const std::shared_ptr<Tween>& tween) { return insert(lastStart_, tween); }
    bool insert(float at, const std::shared_ptr<Tween>& tween);
    bool appendInterval(float seconds);
    bool appendCallback(Callback callback) { return insertCallback(duration(), std::move(callback)); }
    bool insertCallback(float at, Callback callback);

    // Every tween nested in this sequence, at any depth, in timeline order.
    template <class F>
    void forEachNested(F&& visit) {
        for (size_t i = 0; i < items_.size(); ++i) {
            const std::shared_ptr<Tween> t = items_[i].tween;
            if (!t) continue;
            visit(*t);
            if (auto* inner = dynamic_cast<Sequence*>(t.get())) inner->forEachNested(visit);
        }
    }

protected:
    void begin() override;
    void render(float time, int loop, bool events) override;
    void rewind() override;

private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;  // or a callback
        Callback callback;
    };

    bool canChange() const;
    bool contains(const Tween& tween) const;
    void playForward(float from, float to, bool events);
    void playBackward(float from, float to, bool events);

    std::vector<Item> items_;
    float lastStart_ = 0;
    float last_ = -1;  // timeline position last shown; below 0 before the start
};

}  // namespace toy
