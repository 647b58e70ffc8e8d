// Music studio: the frame cost of the real scene while a song plays and a child keeps
// tapping the instruments (one tap every 0.2 s, round the four, so some 40 emojis rise at
// once), and while only the song plays.
#include <benchmark/benchmark.h>

#include <string>

#include "toy/render/camera.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"

namespace {

using namespace toy;

Vec2 screenOf(World& w, const std::string& name) {
    const Vec3 p = Camera::main()->worldToScreenPoint(w.findObject(name)->transform().position());
    return {p.x, p.y};
}

void frames(benchmark::State& state, bool tapping) {
    log::setQuiet(true);
    testing::Harness h;
    if (!h.loadScene("MgMusic")) {
        state.SkipWithError("no MgMusic scene");
        return;
    }
    h.step();
    const char* instruments[] = {"InstrumentDrum", "InstrumentGuitar", "InstrumentPiano",
                                 "InstrumentTrumpet"};
    int frame = 0;
    for (auto _ : state) {
        if (tapping && frame % 12 == 0) h.touchDown(0, screenOf(h.world(), instruments[frame / 12 % 4]));
        if (tapping && frame % 12 == 1) h.touchUp(0, screenOf(h.world(), instruments[frame / 12 % 4]));
        h.step();
        ++frame;
    }
    log::setQuiet(false);
}

void BM_MusicStudioTappedInstruments(benchmark::State& state) { frames(state, true); }
void BM_MusicStudioSongOnly(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_MusicStudioTappedInstruments)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_MusicStudioSongOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
