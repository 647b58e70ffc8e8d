// Test behaviours shared by the scene tests: one that records its lifecycle
// calls into a shared journal, one with a field of each kind.
#pragma once

#include <string>
#include <vector>

#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"

namespace toy::test {

// Being inline, the function has one static vector for the whole program, so every file that
// includes this header shares it. Lines pile up until a test clears them.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public Behaviour {
    TOY_TYPE(Recorder)
public:
    std::string label = "r";
    int calls = 0;
    // The names given here are how content reaches the members: an event call that holds the text
    // "Add" ends in the method below.
    void describe(Describe& d) override {
        d.field("label", label).method("Ping", &Recorder::Ping).method("Add", &Recorder::Add);
    }
    void Ping() { note("Ping"); }
    // Adds to a counter and writes nothing to the journal, unlike Ping.
    void Add(int n) { calls += n; }

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // An entry is the name, a colon and the call, so a name of "A" gives "A:start".
    void note(const std::string& what) { journal().push_back(name() + ":" + what); }
};

enum class Mood { Calm, Happy, Angry };

// An element of Fields::steps. It is no Behaviour, so its describe overrides nothing.
struct Step {
    float time = 0;
    Ref<SceneObject> target;
    void describe(Describe& d) { d.field("time", time).field("target", target); }
};

// The texts passed to describe are the keys a scene file uses, such as "numbers" or "onFire".
// Renaming one breaks the content that tests write.
class Fields : public Behaviour {
    TOY_TYPE(Fields)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vec3 offset{0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    Ref<SceneObject> other;
    Ref<Transform> otherTransform;
    Ref<Recorder> recorder;
    std::vector<int> numbers;
    std::vector<Step> steps;
    Event<> onFire;
    float _delay = 0;  // a field whose name reads as a comment key
    void describe(Describe& d) override {
        d.field("count", count).field("speed", speed).field("flag", flag).field("text", text);
        d.field("offset", offset).field("tint", tint).field("mood", mood).field("other", other);
        d.field("otherTransform", otherTransform).field("recorder", recorder).field("numbers", numbers);
        d.field("steps", steps).field("onFire", onFire).field("_delay", _delay);
    }
};

}  // namespace toy::test

// The names follow the order of the enumerators, so a change to Mood needs the same change here.
TOY_ENUM_NAMES(toy::test::Mood, "Calm", "Happy", "Angry");
