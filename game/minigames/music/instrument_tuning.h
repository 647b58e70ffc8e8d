// InstrumentTuning: the note an instrument button of the music studio plays, in the key
// of the song that plays. Each instrument's clip is recorded on C; a tap plays it at the
// pitch of the next note of the song key's major pentatonic tune (the drum keeps the
// key's root), so taps in a row make a small tune that fits the song.
#pragma once

#include <string>
#include <vector>

struct InstrumentTuning {
    // Semitones above the key's root, walked one per tap.
    static constexpr int TUNE[] = {0, 2, 4, 7, 9, 7, 4, 2};

    // The pitch factor (1 = as recorded) of tap number `tap` of a pitched instrument, or of
    // the drum, in a key `songKey` semitones away from C.
    static float pitch(bool pitched, int songKey, int tap);
    // The clip tag of instrument `index`; empty outside the list.
    static std::string sound(const std::vector<std::string>& sounds, int index);
};
