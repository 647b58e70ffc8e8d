// Mixing cost: 32 looping voices at assorted pitches, one second of output in
// the device's 1024-frame callbacks.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "toy/audio/clip_synthesizer.h"
#include "toy/audio/mixer.h"

namespace {

void BM_Mix32VoicesOneSecond(benchmark::State& state) {
    using nlohmann::json;
    const auto tone = toy::ClipSynthesizer::synthesize(
        "tone", json::parse(R"({"tone": {"wave": "triangle", "freq": 440, "duration": 0.7}})"));
    const auto melody = toy::ClipSynthesizer::synthesize(
        "melody", json::parse(R"({"melody": {"tempo": 140, "notes": ["C5", "E5", "G5", "C6+E6:2"]}})"));
    // Two channels of 30000 frames, interleaved. The ramp below climbs from -0.5 to 0.495 and
    // restarts every 200 samples, which is 100 frames.
    std::vector<float> stereo(2 * 30000);
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = float(i % 200) / 200.0f - 0.5f;
    const auto wide = std::make_shared<toy::AudioClip>("wide", 2, std::move(stereo));

    toy::Mixer mixer;
    mixer.setMasterVolume(0.1f);
    const std::shared_ptr<toy::AudioClip> clips[] = {tone, melody, wide};
    // The three clips take turns, giving 11, 11 and 10 voices, with pitches from 0.6 to 2.15.
    // Looping keeps the load from thinning out as clips end.
    for (int i = 0; i < 32; ++i)
        mixer.play(clips[i % 3], {.volume = 0.5f, .pitch = 0.6f + 0.05f * float(i), .loop = true});

    constexpr int kBlock = 1024;
    std::vector<float> out(kBlock * toy::Mixer::kChannels);
    for (auto _ : state) {
        // The last block is cut to what remains, so one iteration mixes exactly kFrequency frames
        // even when that is no multiple of 1024.
        for (int done = 0; done < toy::AudioClip::kFrequency; done += kBlock) {
            mixer.mix(out.data(), std::min(kBlock, toy::AudioClip::kFrequency - done));
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    // Reported so that a reader can see whether all 32 voices were still playing at the end.
    state.counters["voices"] = double(mixer.aliveVoices());
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
