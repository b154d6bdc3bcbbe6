// Sound synthesis kit: short clips built from envelopes of tones, chirps and noise.
//
// A clip is the sum of its tones, each starting at `start` seconds and lasting `length`
// seconds, its pitch gliding from `freq` to `freq_end` (0: no glide), shaped by a linear
// attack and an exponential-looking release. Square and saw waves are band-limited (their
// harmonics stop well below the Nyquist rate, so they do not buzz or alias) and noise is
// softened by a low-pass filter. make() mixes the tones into a mono 44.1 kHz clip and sets
// its loudness by RMS, not by peak, so every clip sounds about as loud as the others; a
// soft limiter keeps the peaks at or below kCeiling (-1 dBFS). Register clips with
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

// Loudness every clip is brought to: RMS over the whole clip, of full scale (-18 dBFS).
inline constexpr float kTargetRms = 0.126f;
// The highest sample of any clip, of full scale (-1 dBFS).
inline constexpr float kCeiling = 0.891f;

AudioClip make(std::initializer_list<Tone> tones);
AudioClip make(const std::vector<Tone>& tones);
// The same at `level` times the common loudness (quieter background sounds: 0.7; kept
// between 0.6 and 1.4 so that every clip stays within 6 dB of the others).
AudioClip make_at(const std::vector<Tone>& tones, float level);

// RMS and peak of a clip, of full scale.
float rms_of(const AudioClip& clip);
float peak_of(const AudioClip& clip);

}  // namespace dt::synth
