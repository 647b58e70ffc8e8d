// ClipSynthesizer: placeholder sounds made from a small JSON description, so the
// game plays without binary assets. The same description always gives the same
// samples (noise has its own seeded generator). Clips are mono at 44100 Hz.
//
// A description holds exactly one sound kind:
//   {"tone":   {"wave": "sine", "freq": 880, "to": 440, "duration": 0.15}}   "to": optional glide
//   {"chord":  {"wave": "triangle", "notes": ["C4", "E4", 392], "duration": 0.8}}
//   {"noise":  {"color": "white", "duration": 0.2, "seed": 7}}                 color white | pink
//   {"melody": {"wave": "square", "tempo": 120, "notes": ["C5:1", "E5:0.5", "R:0.5", "C4+E4+G4:2"],
//               "repeat": 2}}
// and optionally, for every kind:
//   "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.08}
//   "volume": 0.6
// Waves: sine, square, triangle, saw (default sine). A frequency is a number in Hz
// or a note name ("A4" = 440 Hz, "C#5", "Eb3"). A melody note is "NOTE:BEATS"
// (beats default 1), "R:BEATS" a rest, "A+B" notes sounding together; a melody lasts
// beats * 60 / tempo seconds, and the envelope shapes each note. Envelope times are
// seconds (defaults: attack 0.005, decay 0, sustain level 1, release 0.02), squeezed
// to fit a short note. Volume is the peak level (default 0.7).
// A bad description gives no clip and one warning naming the clip and the problem.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "toy/audio/audio_clip.h"

namespace toy {

class ClipSynthesizer {
public:
    static std::shared_ptr<AudioClip> synthesize(std::string name, const nlohmann::json& description);

    // Frequency in Hz of a note name such as "A4" or "C#5"; none when it is not one.
    static std::optional<double> noteFrequency(std::string_view note);
};

}  // namespace toy
