// Scene and prefab files as a damaged or hostile file may hold them, read by the real loader
// into a World, with a behaviour that has a field of every kind content can describe. The
// bytes are loaded as a scene, then instantiated as a prefab file, then a frame runs.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "toy/core/log.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/event.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

// Files go to memory where the system offers it: every save syncs, and a disk makes that slow.
inline std::filesystem::path scratchFolder() {
    // Taking the error code keeps the check from throwing; on an error it is false and the
    // temporary folder is used.
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

namespace fuzzing {

enum class Mood { Calm, Happy };

// A plain struct that describes itself, so that it can be a field on its own and an element of a
// list.
struct Beat {
    float time = 0;
    std::string label;
    toy::Ref<toy::SceneObject> target;
    void describe(toy::Describe& d) { d.field("time", time).field("label", label).field("target", target); }
};

class EveryField : public toy::Behaviour {
    TOY_TYPE(EveryField)
public:
    int count = 0;
    unsigned char small = 0;
    float speed = 0;
    double precise = 0;
    bool flag = false;
    std::string text;
    toy::Vec2 v2{0};
    toy::Vec3 v3{0};
    toy::Vec4 v4{0};
    toy::Color tint;
    Mood mood = Mood::Calm;
    toy::Ref<toy::SceneObject> other;
    toy::Ref<toy::Transform> place;
    // A reference to the behaviour's own type lets a file make objects point at each other or at
    // themselves.
    toy::Ref<EveryField> peer;
    std::vector<int> numbers;
    std::vector<Beat> beats;
    // A list of lists, so reading has to nest.
    std::vector<std::vector<toy::Vec2>> paths;
    Beat beat;
    // The underscore keeps the field apart from the method onStart; content knows it as "onStart".
    toy::Event<> onStart_;
    toy::Event<int> onCount;

    void describe(toy::Describe& d) override {
        d.field("count", count).field("small", small).field("speed", speed).field("precise", precise);
        d.field("flag", flag).field("text", text).field("v2", v2).field("v3", v3).field("v4", v4);
        d.field("tint", tint).field("mood", mood).field("other", other).field("place", place);
        d.field("peer", peer).field("numbers", numbers).field("beats", beats).field("paths", paths);
        d.field("beat", beat).field("onStart", onStart_).field("onCount", onCount);
        // These methods take nothing, an int, a float, a string and an object reference, so calls
        // by name meet each of these argument kinds.
        d.method("Poke", &EveryField::Poke)
            .method("Add", &EveryField::Add)
            .method("Speed", &EveryField::Speed);
        d.method("Say", &EveryField::Say).method("Aim", &EveryField::Aim);
    }
    void Poke() { ++count; }
    // Only the remainder counts: 12345 adds 345, and -12345 takes 345 away.
    void Add(int n) { count += n % 1000; }
    void Speed(float s) { speed = s; }
    void Say(std::string s) { text = std::move(s); }
    void Aim(toy::Ref<toy::SceneObject> target) { other = target; }

    // Fires both events, so that what the file put into them is run and not merely read.
    void onStart() override {
        onStart_.invoke();
        onCount.invoke(count);
    }
};
TOY_REGISTER(EveryField);

}  // namespace fuzzing

// The names stand in the order of the enumerators. The macro is used outside the namespace, hence
// the qualified type.
TOY_ENUM_NAMES(fuzzing::Mood, "Calm", "Happy");

namespace {

namespace fs = std::filesystem;

const fs::path& contentRoot() {
    // Built at the first input and kept for the process; later inputs replace only the fuzzed
    // files in it.
    static const fs::path root = [] {
        const fs::path folder = scratchFolder() / ("toy-fuzz-scene-" + std::to_string(::getpid()));
        fs::create_directories(folder / "scenes");
        fs::create_directories(folder / "prefabs");
        std::ofstream(folder / "build.json") << R"({"scenes": ["Fuzzed"]})";
        // A well-formed prefab, with a component and a child, beside the fuzzed one.
        std::ofstream(folder / "prefabs/Coin.json")
            << R"({"name": "Coin", "components": [{"type": "EveryField", "count": 1}], "children": [{"name": "Shine"}]})";
        return folder;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    toy::log::setQuiet(true);
    const fs::path& root = contentRoot();
    {
        // The block closes the stream, which flushes the bytes to disk before the copy below reads
        // them. Truncating keeps the tail of a longer earlier input out of this one.
        std::ofstream out(root / "scenes/Fuzzed.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    // From the second input on the target exists, and without the overwrite option the copy would
    // throw.
    fs::copy_file(root / "scenes/Fuzzed.json", root / "prefabs/Fuzzed.json",
                  fs::copy_options::overwrite_existing);

    // A new World for each input, so objects from one input do not reach the next.
    toy::World world({.contentRoot = root, .prefsFile = root / "prefs.json"});
    world.scenes().loadNow("Fuzzed");
    world.scenes().instantiateFile("prefabs/Fuzzed.json", nullptr);
    world.step(1.0f / 60.0f);
    // One process runs a great many inputs; the history is emptied after each so that messages do
    // not pile up.
    toy::log::clearHistory();
    return 0;
}
