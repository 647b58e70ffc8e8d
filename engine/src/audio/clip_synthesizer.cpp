/*
 * Renders a JSON sound description into a mono clip. synthesize() passes the description to
 * render(), which accepts exactly one of tone, chord, noise or melody, applies an
 * attack-decay-sustain-release envelope, then scales by the volume and clamps. The first three
 * kinds are shaped as a whole, while a melody shapes each note separately. The parsing helpers
 * throw on bad input, and synthesize() turns an exception into a warning and a null result.
 */
#include "toy/audio/clip_synthesizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "toy/core/log.h"

namespace toy {
namespace {

using nlohmann::json;

constexpr double kRate = AudioClip::kFrequency;
constexpr double kTwoPi = 6.283185307179586;
// Longest clip a description may ask for; keeps a typo from filling memory.
constexpr double kMaxSeconds = 600;

struct BadDescription : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release are in seconds, while sustain is a level from 0 to 1. The short
// default ramps bring both ends to silence, which avoids clicks.
struct Envelope {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
};

double waveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0;
    }
    return 0;
}

Wave parseWave(const json& node) {
    const std::string name = node.value("wave", std::string("sine"));
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    throw BadDescription("unknown wave '" + name + "'");
}

// The fallback covers only a missing key; a value that is present but invalid still throws. The
// negated comparison also rejects NaN.
double positive(const json& node, const char* key, std::optional<double> fallback = std::nullopt) {
    if (!node.contains(key)) {
        if (fallback) return *fallback;
        throw BadDescription(std::string("missing '") + key + "'");
    }
    if (!node[key].is_number()) throw BadDescription(std::string("'") + key + "' is not a number");
    const double v = node[key].get<double>();
    if (!(v > 0)) throw BadDescription(std::string("'") + key + "' must be above 0");
    return v;
}

double duration(const json& node) {
    const double d = positive(node, "duration");
    if (d > kMaxSeconds) throw BadDescription("'duration' is longer than 600 s");
    return d;
}

// Accepts a number in hertz or a note name. Frequencies from half the sample rate upwards are
// refused because they would alias.
double frequencyOf(const json& value) {
    std::optional<double> f;
    if (value.is_number()) f = value.get<double>();
    if (value.is_string()) f = ClipSynthesizer::noteFrequency(value.get<std::string>());
    if (!f || !(*f > 0) || *f >= kRate / 2) throw BadDescription("bad frequency " + value.dump());
    return *f;
}

// Fields that are left out keep their defaults. The times have no upper limit here, since shape()
// squeezes them to fit the sound.
Envelope parseEnvelope(const json& description) {
    Envelope e;
    if (!description.contains("envelope")) return e;
    const json& node = description["envelope"];
    if (!node.is_object()) throw BadDescription("'envelope' is not an object");
    const std::pair<const char*, double*> fields[] = {
        {"attack", &e.attack}, {"decay", &e.decay}, {"sustain", &e.sustain}, {"release", &e.release}};
    // The pairs hold pointers into e, so writing through field fills the envelope itself.
    for (auto [key, field] : fields) {
        if (!node.contains(key)) continue;
        if (!node[key].is_number() || node[key].get<double>() < 0)
            throw BadDescription(std::string("envelope '") + key + "' must be a number of 0 or more");
        *field = node[key].get<double>();
    }
    e.sustain = std::min(e.sustain, 1.0);
    return e;
}

// Multiplies `frames` samples starting at `out` by the envelope.
void shape(float* out, size_t frames, Envelope e) {
    const double length = double(frames) / kRate;
    const double timed = e.attack + e.decay + e.release;
    // Shrinks the timed stages in proportion so they never overlap. With attack 0.1, decay 0.1 and
    // release 0.2 on a 0.2 s sound, the factor is 0.5 and they become 0.05, 0.05 and 0.1.
    if (timed > length) {
        const double squeeze = length / timed;
        e.attack *= squeeze, e.decay *= squeeze, e.release *= squeeze;
    }
    const double releaseStart = length - e.release;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        // A stage of zero length never matches its condition, so the divisions below cannot be by
        // zero. Halfway through a decay to sustain 0.5 the level is 0.75.
        double level = e.sustain;
        if (t < e.attack)
            level = t / e.attack;
        else if (t < e.attack + e.decay)
            level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
        // The release multiplies the level reached so far instead of replacing it, so the fade
        // starts without a jump.
        if (t >= releaseStart && e.release > 0) level *= std::max(0.0, (length - t) / e.release);
        out[i] = float(out[i] * level);
    }
}

// Adds `frames` of the wave gliding from f0 to f1 (exponentially), scaled by gain.
void addWave(float* out, size_t frames, Wave wave, double f0, double f1, double gain) {
    // Phase is accumulated sample by sample instead of computed from time, which keeps the wave
    // continuous while the frequency glides.
    double phase = 0;
    const double ratio = f1 / f0;
    for (size_t i = 0; i < frames; ++i) {
        out[i] += float(gain * waveAt(wave, phase));
        // Equal frequency ratios take equal time: a glide from 200 to 800 Hz passes 400 Hz at its
        // midpoint. A steady pitch skips the costly pow().
        const double f = f0 == f1 ? f0 : f0 * std::pow(ratio, double(i) / double(frames));
        phase += f / kRate;
        // Keeps the phase in the range waveAt() expects.
        phase -= std::floor(phase);
    }
}

size_t framesOf(double seconds) { return size_t(std::llround(seconds * kRate)); }

std::vector<float> tone(const json& node) {
    const Wave wave = parseWave(node);
    // at() throws when the key is missing, and synthesize() reports that like any other bad
    // description.
    const double from = frequencyOf(node.at("freq"));
    const double to = node.contains("to") ? frequencyOf(node["to"]) : from;
    std::vector<float> out(framesOf(duration(node)));
    addWave(out.data(), out.size(), wave, from, to, 1.0);
    return out;
}

std::vector<double> chordFrequencies(const json& notes) {
    if (!notes.is_array() || notes.empty()) throw BadDescription("'notes' must be a list of notes");
    std::vector<double> freqs;
    for (const json& n : notes) freqs.push_back(frequencyOf(n));
    return freqs;
}

std::vector<float> chord(const json& node) {
    const Wave wave = parseWave(node);
    const std::vector<double> freqs = chordFrequencies(node.at("notes"));
    std::vector<float> out(framesOf(duration(node)));
    // Each note gets an equal share of the gain, so three notes at 1/3 each cannot sum beyond full
    // scale.
    for (double f : freqs) addWave(out.data(), out.size(), wave, f, f, 1.0 / double(freqs.size()));
    return out;
}

// splitmix64: a tiny generator whose sequence is the same on every platform.
struct NoiseSource {
    uint64_t state;
    double next() {
        // Relies on unsigned arithmetic wrapping around on overflow.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits fit a double exactly; they give a value in [0, 1), which is then
        // stretched to [-1, 1).
        return double(z >> 11) / double(1ull << 53) * 2.0 - 1.0;
    }
};

std::vector<float> noise(const json& node) {
    const std::string color = node.value("color", std::string("white"));
    if (color != "white" && color != "pink") throw BadDescription("unknown noise color '" + color + "'");
    // The same seed gives the same samples, so a description renders alike each time.
    NoiseSource source{node.value("seed", uint64_t(1))};
    std::vector<float> out(framesOf(duration(node)));
    double b0 = 0, b1 = 0, b2 = 0, peak = 0;
    for (float& s : out) {
        double v = source.next();
        if (color == "pink") {  // three leaky integrators: a cheap -3 dB/octave slope
            b0 = 0.99765 * b0 + v * 0.0990460;
            b1 = 0.96300 * b1 + v * 0.2965164;
            b2 = 0.57000 * b2 + v * 1.0526913;
            v = b0 + b1 + b2 + v * 0.1848;
        }
        s = float(v);
        peak = std::max(peak, std::abs(v));
    }
    // The pink sum can exceed 1, so the buffer is scaled to make its loudest sample exactly full
    // scale. The test avoids dividing by zero when there are no samples.
    if (peak > 0)
        for (float& s : out) s = float(s / peak);
    return out;
}

struct Note {
    std::vector<double> freqs;  // empty for a rest
    double beats = 1;
};

// Text is a pitch with optional beats: "C4+E4+G4:2" is a chord of two beats and "R:0.5" a rest of
// half a beat. A bare number is a frequency lasting one beat.
Note parseNote(const json& entry) {
    if (entry.is_number()) return {{frequencyOf(entry)}, 1};
    if (!entry.is_string()) throw BadDescription("bad melody note " + entry.dump());
    const std::string text = entry.get<std::string>();
    Note note;
    const size_t colon = text.find(':');
    const std::string pitch = text.substr(0, colon);
    if (colon != std::string::npos) {
        try {
            size_t used = 0;
            note.beats = std::stod(text.substr(colon + 1), &used);
            // Rejects trailing text such as "2x", which stod() would accept. The empty message is
            // never seen, because the handler below replaces it.
            if (used != text.size() - colon - 1) throw BadDescription("");
        } catch (const std::exception&) {
            throw BadDescription("bad beats in note '" + text + "'");
        }
        if (!(note.beats > 0)) throw BadDescription("beats must be above 0 in note '" + text + "'");
    }
    if (pitch == "R" || pitch == "-") return note;
    size_t start = 0;
    // The bound includes pitch.size() so that a trailing plus, as in "C4+", yields an empty last
    // part, which is then rejected.
    while (start <= pitch.size()) {
        const size_t plus = std::min(pitch.find('+', start), pitch.size());
        const std::string part = pitch.substr(start, plus - start);
        const std::optional<double> f = ClipSynthesizer::noteFrequency(part);
        if (!f || *f >= kRate / 2) throw BadDescription("bad note '" + text + "'");
        note.freqs.push_back(*f);
        start = plus + 1;
    }
    return note;
}

std::vector<float> melody(const json& node, const Envelope& envelope) {
    const Wave wave = parseWave(node);
    const double tempo = positive(node, "tempo");
    // A fractional count is rounded down, so 2.5 plays the list twice.
    const double repeat = std::floor(positive(node, "repeat", 1.0));
    const json& list = node.at("notes");
    if (!list.is_array() || list.empty()) throw BadDescription("'notes' must be a list of notes");
    std::vector<Note> notes;
    double beats = 0;
    for (int r = 0; r < int(repeat); ++r)
        for (const json& entry : list) {
            notes.push_back(parseNote(entry));
            beats += notes.back().beats;
        }
    const double secondsPerBeat = 60.0 / tempo;
    // Checked before the buffer is allocated; it also catches an infinite beat count, which passes
    // parseNote().
    if (beats * secondsPerBeat > kMaxSeconds) throw BadDescription("melody is longer than 600 s");
    std::vector<float> out(framesOf(beats * secondsPerBeat));
    // Note boundaries come from the running beat count, so rounding never adds up.
    double at = 0;
    for (const Note& n : notes) {
        const size_t begin = framesOf(at * secondsPerBeat);
        at += n.beats;
        const size_t end = std::min(out.size(), framesOf(at * secondsPerBeat));
        // A rest needs no work because the buffer starts out silent. A note too short to cover one
        // frame is skipped as well.
        if (n.freqs.empty() || end <= begin) continue;
        for (double f : n.freqs)
            addWave(out.data() + begin, end - begin, wave, f, f, 1.0 / double(n.freqs.size()));
        shape(out.data() + begin, end - begin, envelope);
    }
    return out;
}

std::vector<float> render(const json& description) {
    if (!description.is_object()) throw BadDescription("a description must be an object");
    const Envelope envelope = parseEnvelope(description);
    const double volume = description.contains("volume") ? description["volume"].get<double>() : 0.7;
    if (!(volume >= 0 && volume <= 1)) throw BadDescription("'volume' must be between 0 and 1");
    std::vector<float> out;
    int kinds = 0;
    for (const char* kind : {"tone", "chord", "noise", "melody"}) kinds += description.contains(kind) ? 1 : 0;
    if (kinds != 1) throw BadDescription("needs exactly one of tone, chord, noise, melody");
    if (description.contains("melody")) {
        out = melody(description["melody"], envelope);
    } else {
        if (description.contains("tone")) out = tone(description["tone"]);
        if (description.contains("chord")) out = chord(description["chord"]);
        if (description.contains("noise")) out = noise(description["noise"]);
        // Melody notes were already shaped one by one, so only the other kinds are shaped here.
        shape(out.data(), out.size(), envelope);
    }
    for (float& s : out) s = std::clamp(float(s * volume), -1.0f, 1.0f);
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynthesizer::synthesize(std::string name, const nlohmann::json& description) {
    try {
        // render() runs before make_shared() constructs the clip, so if it throws, name has not
        // been moved from and the warning can still print it.
        return std::make_shared<AudioClip>(std::move(name), 1, render(description));
    } catch (const std::exception& e) {  // BadDescription, or a JSON value of the wrong type
        log::warning("audio clip '", name, "': bad sound description: ", e.what());
        return nullptr;
    }
}

std::optional<double> ClipSynthesizer::noteFrequency(std::string_view note) {
    // Semitones above C, indexed from A because the lookup subtracts 'A'.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return std::nullopt;
    const char letter = char(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    size_t i = 1;
    // An accidental may cross the octave: "Cb4" gives -1 and ends up as MIDI note 59, the same as
    // "B3".
    if (note[i] == '#' || note[i] == 'b') semitone += note[i++] == '#' ? 1 : -1;
    const bool negative = i < note.size() && note[i] == '-';
    if (negative) ++i;
    if (i >= note.size()) return std::nullopt;
    int octave = 0;
    for (; i < note.size(); ++i) {
        // Testing the octave before adding a digit keeps it from overflowing: "C10" passes, but
        // "C100" fails at its third digit.
        if (!std::isdigit(static_cast<unsigned char>(note[i])) || octave > 9) return std::nullopt;
        octave = octave * 10 + (note[i] - '0');
    }
    if (negative) octave = -octave;
    // A4 gives 12 * 5 + 9 = 69 and so exactly 440 Hz; C4 gives 60, about 261.6 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace toy
