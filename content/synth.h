// Sound synthesis kit: short clips built from envelopes of tones, chirps and noise.
//
// A clip is the sum of its tones, each starting at `start` seconds and lasting `length`
// seconds, its pitch gliding from `freq` to `freq_end` (0: no glide), shaped by a linear
// attack and an exponential-looking release. make() mixes them into a mono 44.1 kHz clip
// and normalises the peak to kPeak so that every clip of the game sounds about as loud as
// the others (nothing clips). Register clips with
//   DT_REGISTER(resources::register_clip("wav/x", [] { return synth::make({...}); }));
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/resources.h"

namespace dt::synth {

enum class Wave { sine, square, triangle, saw, noise };

struct Tone {
  float start = 0;      // seconds from the clip's start
  float length = 0.1f;  // seconds
  float freq = 440;     // Hz at the start
  float freq_end = 0;   // Hz at the end (0: same as freq)
  float volume = 1;     // relative loudness inside the clip
  Wave wave = Wave::sine;
  float attack = 0.005f;   // seconds of linear fade-in
  float release = 0.05f;   // seconds of fade-out at the end
};

// Peak level every clip is normalised to (of full scale).
inline constexpr float kPeak = 0.6f;

AudioClip make(std::initializer_list<Tone> tones);
AudioClip make(const std::vector<Tone>& tones);
// The same, normalised to `peak` times kPeak (quieter background sounds: 0.5).
AudioClip make_at(const std::vector<Tone>& tones, float peak);

}  // namespace dt::synth
