// AudioDevice: where the mixer's output goes. The engine calls update() once a
// frame on the main thread with the frame's duration: a real device lets its own
// callback pull the mixer, the null device advances the mixer by that time.
#pragma once

namespace toy {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    virtual void update(float dt) = 0;
};

}  // namespace toy
