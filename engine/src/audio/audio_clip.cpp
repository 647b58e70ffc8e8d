/*
 * Turns a JSON value into a clip of interleaved float samples. A string is searched for under the
 * content root and leads to a WAV file or a JSON sound description, while an object goes straight
 * to the synthesizer. WAV data passes through an SDL audio stream, which yields 32-bit floats at
 * kFrequency in one or two channels. A missing name, broken JSON or an unreadable WAV is logged
 * and gives null, so callers have to check the result. The same conversion is registered with
 * Assets twice, as loader and as preparer.
 */
#include "toy/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "toy/audio/clip_synthesizer.h"
#include "toy/core/log.h"
#include "toy/storage/content_path.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<AudioClip> loadFile(const fs::path& path) {
    const std::string name = path.stem().string();
    if (path.extension() == ".wav") return AudioClip::loadWav(path.string(), name);
    std::ifstream in(path);
    // With exceptions turned off, a syntax error or a file that cannot be read comes back as a
    // discarded value instead of a throw.
    const nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (description.is_discarded()) {
        log::warning("audio clip '", name, "': ", path.string(), " is not valid JSON");
        return nullptr;
    }
    return ClipSynthesizer::synthesize(name, description);
}

// The first existing file wins, even if it then fails to load. "jump" tries audio/jump.json,
// audio/jump.wav, jump.json and jump.wav in that order. A name with a dot, such as "jump.v2",
// counts as having an extension and is tried only as written.
std::shared_ptr<AudioClip> loadNamed(const std::string& name, const fs::path& root) {
    if (!pathInside(root, name, "content error: audio clip")) return nullptr;
    for (const fs::path& base : {root / "audio" / name, root / name}) {
        if (base.has_extension()) {
            if (fs::is_regular_file(base)) return loadFile(base);
            continue;
        }
        for (const char* extension : {".json", ".wav"}) {
            const fs::path file = base.string() + extension;
            if (fs::is_regular_file(file)) return loadFile(file);
        }
    }
    log::warning("no audio clip '", name, "' (", (root / "audio" / name).string(), ".json or .wav)");
    return nullptr;
}

// Nothing needs the value: initialising this constant is what runs the registration.
const bool registered = [] {
    Assets::addLoader<AudioClip>([](const nlohmann::json& def, AssetContext& context) {
        return AudioClip::fromJson(def, context.contentRoot);
    });
    // Files and the synthesizer only: a clip may be made off the frame.
    Assets::addPreparer<AudioClip>(&AudioClip::fromJson);
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, 2)), samples_(std::move(samples)) {
    // Drops an incomplete last frame, so 7 stereo samples become 6. It must use the clamped
    // channels_, which cannot be zero.
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

std::shared_ptr<AudioClip> AudioClip::fromJson(const nlohmann::json& def, const fs::path& contentRoot) {
    if (def.is_string()) return loadNamed(def.get<std::string>(), contentRoot);
    if (def.is_object()) {
        const auto name =
            def.contains("name") && def["name"].is_string() ? def["name"].get<std::string>() : "clip";
        return ClipSynthesizer::synthesize(name, def);
    }
    log::warning("an audio clip is a name or a sound description, not ", def.dump());
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path, std::string name) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) {
        log::warning("audio clip '", name, "': cannot read WAV ", path, ": ", SDL_GetError());
        return nullptr;
    }
    // Mono stays mono; anything wider is mixed down to stereo by the stream.
    const int channels = std::min<int>(wav.channels, 2);
    SDL_AudioStream* stream =
        SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, channels, kFrequency);
    if (!stream) {
        SDL_FreeWAV(data);
        log::warning("audio clip '", name, "': cannot convert WAV ", path, ": ", SDL_GetError());
        return nullptr;
    }
    // SDL's resampler keeps the stream's tail when flushed: feed a quarter second
    // of silence after the data, then cut the output to the data's own length.
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    // SDL refuses partial frames, so leftover bytes are cut: 16-bit stereo has 4 bytes a frame,
    // and 4003 bytes make 1000 frames.
    const size_t inFrames = bytes / frameBytes;
    const std::vector<Uint8> silence(size_t(wav.freq / 4) * frameBytes, wav.silence);
    int put = SDL_AudioStreamPut(stream, data, int(inFrames * frameBytes));
    // Skipped after a failed put, so that put still reports the first failure.
    if (put == 0) put = SDL_AudioStreamPut(stream, silence.data(), int(silence.size()));
    SDL_FreeWAV(data);
    std::vector<float> samples;
    if (put == 0 && SDL_AudioStreamFlush(stream) == 0) {
        float chunk[4096];
        int got = 0;
        // The result is a byte count; both 0 (drained) and a negative error end the loop.
        while ((got = SDL_AudioStreamGet(stream, chunk, sizeof(chunk))) > 0)
            samples.insert(samples.end(), chunk, chunk + size_t(got) / sizeof(float));
    }
    // 1000 frames at half of kFrequency become 2000. Taking the smaller size below cuts the
    // silence but never pads a short result.
    const auto outFrames = size_t(std::llround(double(inFrames) * kFrequency / wav.freq));
    samples.resize(std::min(samples.size(), outFrames * size_t(channels)));
    SDL_FreeAudioStream(stream);
    if (put != 0) {
        log::warning("audio clip '", name, "': cannot convert WAV ", path, ": ", SDL_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, std::move(samples));
}

}  // namespace toy
