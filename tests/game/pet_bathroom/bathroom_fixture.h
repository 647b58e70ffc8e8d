// The pet bathroom's tests' common ground: the game's MgPetBathroom scene in a headless
// run, seen through its camera, with a finger that holds and steers a tool, the sounds
// the scene's AudioManager played (each tag's last play is stamped) and the pet's look.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "minigames/pet_bathroom/pet.h"
#include "minigames/pet_bathroom/wash_element.h"
#include "minigames/pet_bathroom/wash_item.h"
#include "minigames/pet_bathroom/wash_object_pooling.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace pet_bathroom_test {

class BathroomFixture {
public:
    explicit BathroomFixture(uint64_t seed = 1) : h({.seed = seed}) {
        if (!h.loadScene("MgPetBathroom")) throw std::runtime_error("no scene MgPetBathroom");
        // A limit too short to drop anything makes the manager stamp every play of every tag.
        for (auto& entry : sounds().audios) entry.minTime = 1e-4f;
    }

    toy::SceneObject& object(const std::string& path) { return h.object(path); }
    template <class T>
    T& get(const std::string& path) {
        return h.get<T>(path);
    }
    Pet& pet() { return get<Pet>("Pet"); }
    WashItem& tool(const std::string& name) { return get<WashItem>(name); }
    Helpers::AudioManager& sounds() { return get<Helpers::AudioManager>("Sounds"); }
    WashObjectPooling& pool() { return get<WashObjectPooling>("PetBathroom"); }

    // Game time of the tag's last play; 0 while it never played.
    float lastPlay(const std::string& tag) {
        for (const auto& entry : sounds().audios)
            if (entry.tag == tag) return entry.timeElpse;
        throw std::runtime_error("no sound " + tag);
    }
    std::string petLook() {
        auto entry = get<toy::SkeletonAnimation>("PetPuppet").state().getCurrent(0);
        return entry ? entry->animationName() : "";
    }

    toy::Vec2 screenOf(toy::Vec3 world) const { return h.screenOf(world); }
    toy::Vec3 at(const std::string& path) { return object(path).transform().position(); }

    // Lets the pet dirty itself: its 15 spots stand once the pools are full.
    void waitForMud() {
        for (int frame = 0; frame < 600 && WashElement::mudsActive->size() < size_t(Pet::MUD_SPOTS); ++frame)
            h.step();
        h.stepFor(0.2f);  // the last spot has grown in
    }

    // The finger lands on the tool and stays, so the pick-up bounce and turn play out.
    void pickUp(const std::string& name, int finger = 0) {
        fingerAt_ = screenOf(at(name));
        h.touchDown(finger, fingerAt_);
        h.stepFor(0.3f);
    }
    // Moves the held tool so that its working area `area` (a child) comes over `world`,
    // with a small wiggle each frame, for `frames` frames.
    void rubAt(const std::string& toolName, const std::string& area, toy::Vec3 world, int frames = 6,
               int finger = 0) {
        for (int i = 0; i < frames; ++i) {
            const toy::Vec3 offset = at(toolName) - at(toolName + "/" + area);
            const float wiggle = (i % 2 ? 0.2f : -0.2f);
            fingerAt_ = screenOf(world + offset + toy::Vec3(wiggle, 0, 0));
            h.touchMove(finger, fingerAt_);
            h.step();
        }
    }
    void lift(int finger = 0) {
        h.touchUp(finger, fingerAt_);
        h.step();
    }
    // Rubs every element of `list` with the held tool until the list is empty (or the
    // tries run out); false when some are left.
    bool rubAway(WashElement::ActiveList& list, const std::string& toolName, const std::string& area) {
        for (int tries = 0; tries < 400 && !list.empty(); ++tries) {
            toy::SceneObject* target = nullptr;
            for (const auto& element : list)
                if (element && element->isActive) target = &element->object();
            if (target)
                rubAt(toolName, area, target->transform().position());
            else
                h.step();
        }
        return list.empty();
    }

    toy::testing::Harness h;

private:
    toy::Vec2 fingerAt_{0, 0};
};

}  // namespace pet_bathroom_test
