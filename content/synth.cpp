#include "content/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dt::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// One oscillator sample at phase `ph` (cycles, 0..1).
double wave_at(Wave w, double ph, uint32_t& noise) {
  switch (w) {
    case Wave::sine: return std::sin(kTwoPi * ph);
    case Wave::square: return ph < 0.5 ? 0.8 : -0.8;
    case Wave::triangle: return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
    case Wave::saw: return 0.8 * (2 * ph - 1);
    case Wave::noise:
      noise = noise * 1664525u + 1013904223u;
      return double(noise >> 8) / double(1u << 23) - 1.0;
  }
  return 0;
}

// Envelope at time t of a tone: linear attack, smooth release, small decay in between.
double envelope(const Tone& t, double at) {
  double a = std::max(0.0005, double(t.attack));
  double r = std::max(0.0005, double(t.release));
  double e = at < a ? at / a : 1.0;
  double left = double(t.length) - at;
  if (left < r) {
    double x = std::max(0.0, left / r);
    e *= x * x;
  }
  return e;
}

}  // namespace

AudioClip make_at(const std::vector<Tone>& tones, float peak) {
  double end = 0;
  for (const Tone& t : tones) end = std::max(end, double(t.start + t.length));
  size_t n = size_t(end * kClipRate) + 1;
  std::vector<double> mix(n, 0.0);
  uint32_t noise = 12345u;
  for (const Tone& t : tones) {
    if (t.length <= 0) continue;
    size_t first = size_t(std::max(0.0f, t.start) * kClipRate);
    size_t count = size_t(double(t.length) * kClipRate);
    double f0 = t.freq, f1 = t.freq_end > 0 ? t.freq_end : t.freq;
    double phase = 0;
    for (size_t i = 0; i < count && first + i < n; ++i) {
      double at = double(i) / kClipRate;
      double u = at / double(t.length);
      double f = f0 + (f1 - f0) * u;
      mix[first + i] += t.volume * envelope(t, at) * wave_at(t.wave, phase, noise);
      phase += f / kClipRate;
      phase -= std::floor(phase);
    }
  }
  double top = 0;
  for (double v : mix) top = std::max(top, std::fabs(v));
  double gain = top > 0 ? double(kPeak) * peak / top : 0;
  AudioClip clip;
  clip.samples.resize(n);
  for (size_t i = 0; i < n; ++i)
    clip.samples[i] = int16_t(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767));
  return clip;
}

AudioClip make(const std::vector<Tone>& tones) { return make_at(tones, 1.0f); }
AudioClip make(std::initializer_list<Tone> tones) { return make_at(std::vector<Tone>(tones), 1.0f); }

}  // namespace dt::synth
