/*
 * Writes small WAV and JSON files into a temporary folder and checks that AudioClip loads them
 * with the right name, length and sample values. loadWav is tested on a given path, fromJson on
 * names and inline descriptions resolved against a content folder. Both must answer unusable input
 * with null and exactly one warning. The folder is made before each test and removed after it, so
 * the tests share no files.
 */
#include "toy/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "toy/core/log.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

// Writes a 16-bit PCM WAV file.
void writeWav(const fs::path& path, int rate, int channels, const std::vector<int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Copies the number's bytes in the machine's own order. WAV fields are little-endian, so the
    // helper relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    // The RIFF size counts what follows its own field: 36 header bytes plus the data. Six samples
    // make 12 data bytes and a size of 48.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    // The format chunk is 16 bytes long and format 1 means PCM. Next come bytes per second and
    // bytes per frame: 44100 Hz stereo gives 176400 and 4.
    out.write("fmt ", 4), u32(16), u16(1), u16(uint16_t(channels)), u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2)), u16(uint16_t(channels * 2)), u16(16);
    out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(bytes));
}

class AudioClipTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("toy_audio_clip_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AudioClipTest, LoadsWavConvertedToFloatAt44100) {
    // Stereo at the engine's rate: samples kept as they are.
    writeWav(dir / "lr.wav", 44100, 2, {16384, -16384, 8192, -8192, 0, 32767});
    // Samples are interleaved left, right, so six values make 3 frames. 16384 / 32768 gives 0.5,
    // and index 5 is the right channel of the last frame, where 32767 comes out just under 1.
    const auto stereo = AudioClip::loadWav((dir / "lr.wav").string(), "lr");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->name(), "lr");
    EXPECT_EQ(stereo->channels(), 2);
    ASSERT_EQ(stereo->frames(), 3u);
    EXPECT_NEAR(stereo->samples()[0], 0.5f, 1e-4f);
    EXPECT_NEAR(stereo->samples()[1], -0.5f, 1e-4f);
    EXPECT_NEAR(stereo->samples()[5], 1.0f, 1e-3f);

    // Mono at 22050 Hz: resampled to twice the frames, same length in seconds.
    writeWav(dir / "low.wav", 22050, 1, std::vector<int16_t>(2205, 8192));
    // 2205 samples at 22050 Hz last 0.1 s, and 8192 / 32768 gives 0.25. The value is read in the
    // middle of the clip, away from the ends, where resampling can bend it.
    const auto mono = AudioClip::loadWav((dir / "low.wav").string(), "low");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_NEAR(mono->length(), 0.1f, 0.002f);
    EXPECT_NEAR(mono->samples()[mono->frames() / 2], 0.25f, 0.01f);
}

TEST_F(AudioClipTest, MissingOrBrokenWavIsOneWarning) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // loadWav opens the file.
    std::ofstream(dir / "junk.wav") << "not a wave file";
    for (const fs::path& p : {dir / "absent.wav", dir / "junk.wav"}) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::loadWav(p.string(), "x")) << p;
        EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1) << p;
    }
}

TEST_F(AudioClipTest, ContentNamesResolveToDescriptionsAndWavFiles) {
    fs::create_directories(dir / "audio");
    std::ofstream(dir / "audio" / "pop.json") << R"({"tone": {"freq": 880, "duration": 0.1}})";
    // The file exists but its JSON is cut short, unlike "missing" below, which has no file at all.
    std::ofstream(dir / "audio" / "broken.json") << R"({"tone": )";
    // Lies beside the audio folder, not in it, so a bare name has to be found in both places.
    std::ofstream(dir / "root.json") << R"({"noise": {"duration": 0.2}})";
    writeWav(dir / "audio" / "ding.wav", 44100, 1, std::vector<int16_t>(441, 100));
    struct Case {
        nlohmann::json def;
        const char* name;  // null: no clip, one warning
        float length;
    };
    // "ding" and "ding.wav" must give the same clip, named without the extension; 441 samples at
    // 44100 Hz last 0.01 s. An inline description without a name is called "clip". The number 42
    // is neither a name nor a description.
    const Case cases[] = {
        {"pop", "pop", 0.1f},
        {"ding", "ding", 0.01f},
        {"ding.wav", "ding", 0.01f},
        {"root", "root", 0.2f},
        {nlohmann::json::parse(R"({"name": "beep", "tone": {"freq": 440, "duration": 0.3}})"), "beep", 0.3f},
        {nlohmann::json::parse(R"({"tone": {"freq": 440, "duration": 0.3}})"), "clip", 0.3f},
        {"missing", nullptr, 0},
        {"broken", nullptr, 0},
        {42, nullptr, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto clip = AudioClip::fromJson(c.def, dir);
        // Leaves the round early, because the checks below dereference the clip.
        if (!c.name) {
            EXPECT_FALSE(clip) << c.def;
            EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1) << c.def;
            continue;
        }
        ASSERT_TRUE(clip) << c.def;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_NEAR(clip->length(), c.length, 1e-4f) << c.def;
        EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 0) << c.def;
    }
}

}  // namespace
}  // namespace toy
