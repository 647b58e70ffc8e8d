/*
 * Turns a song key and a tap count into a playback factor: key 2 and tap 3 give 2 + 7 semitones,
 * about 1.68.
 */
#include "minigames/music/instrument_tuning.h"

#include <cmath>
#include <iterator>

float InstrumentTuning::pitch(bool pitched, int songKey, int tap) {
    const int steps = int(std::size(TUNE));
    // The second modulo brings a negative tap into range: -1 becomes 7.
    const int note = pitched ? TUNE[((tap % steps) + steps) % steps] : 0;
    return std::pow(2.0f, float(songKey + note) / 12.0f);
}

std::string InstrumentTuning::sound(const std::vector<std::string>& sounds, int index) {
    if (index < 0 || index >= int(sounds.size())) return {};
    return sounds[size_t(index)];
}
