#include "content/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dt::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

constexpr double kTopHarmonic = 7000;  // Hz: harmonics of square and saw stop here

// A square or saw wave summed from its harmonics below kTopHarmonic at frequency f.
double band_limited(Wave w, double ph, double f) {
  int top = std::max(1, int(kTopHarmonic / std::max(1.0, f)));
  double sum = 0;
  for (int k = 1; k <= top; ++k) {
    if (w == Wave::square && k % 2 == 0) continue;
    // A gentle roll-off above the fundamental keeps the edges round.
    double soft = 1.0 / (1.0 + 0.08 * (k - 1));
    sum += soft * std::sin(kTwoPi * k * ph) / k;
  }
  return w == Wave::square ? 0.8 * sum : -0.55 * sum;
}

// One oscillator sample at phase `ph` (cycles, 0..1) and frequency f.
double wave_at(Wave w, double ph, double f, uint32_t& noise, double& noise_lp) {
  switch (w) {
    case Wave::sine: return std::sin(kTwoPi * ph);
    case Wave::square:
    case Wave::saw: return band_limited(w, ph, f);
    case Wave::triangle: return ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph;
    case Wave::noise: {
      noise = noise * 1664525u + 1013904223u;
      double white = double(noise >> 8) / double(1u << 23) - 1.0;
      noise_lp += 0.45 * (white - noise_lp);  // about 5 kHz
      return 1.6 * noise_lp;
    }
  }
  return 0;
}

double rms(const std::vector<double>& v) {
  if (v.empty()) return 0;
  double sum = 0;
  for (double x : v) sum += x * x;
  return std::sqrt(sum / double(v.size()));
}

// Soft limiting above a knee: below it samples pass unchanged, above it they bend
// smoothly towards the ceiling and never pass it.
double limit(double x) {
  constexpr double knee = 0.6;
  constexpr double room = double(kCeiling) - knee;
  double a = std::fabs(x);
  if (a <= knee) return x;
  double y = knee + room * std::tanh((a - knee) / room);
  return x < 0 ? -y : y;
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

AudioClip make_at(const std::vector<Tone>& tones, float level) {
  double end = 0;
  for (const Tone& t : tones) end = std::max(end, double(t.start + t.length));
  size_t n = size_t(end * kClipRate) + 1;
  std::vector<double> mix(n, 0.0);
  uint32_t noise = 12345u;
  double noise_lp = 0;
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
      mix[first + i] += t.volume * envelope(t, at) * wave_at(t.wave, phase, f, noise, noise_lp);
      phase += f / kClipRate;
      phase -= std::floor(phase);
    }
  }
  // Loudness by RMS; the limiter takes a little off, so a few passes settle the gain.
  double target = double(kTargetRms) * std::clamp(double(level), 0.6, 1.4);
  std::vector<double> out(mix.size());
  double gain = rms(mix) > 0 ? target / rms(mix) : 0;
  for (int pass = 0; pass < 4 && gain > 0; ++pass) {
    for (size_t i = 0; i < n; ++i) out[i] = limit(mix[i] * gain);
    double got = rms(out);
    if (got <= 0 || std::fabs(got / target - 1) < 0.02) break;
    gain *= target / got;
  }
  AudioClip clip;
  clip.samples.resize(n);
  for (size_t i = 0; i < n; ++i) clip.samples[i] = int16_t(std::lround(std::clamp(out[i], -1.0, 1.0) * 32767));
  return clip;
}

float rms_of(const AudioClip& clip) {
  if (clip.samples.empty()) return 0;
  double sum = 0;
  for (int16_t s : clip.samples) sum += (double(s) / 32767) * (double(s) / 32767);
  return float(std::sqrt(sum / double(clip.samples.size())));
}

float peak_of(const AudioClip& clip) {
  int top = 0;
  for (int16_t s : clip.samples) top = std::max(top, std::abs(int(s)));
  return float(top) / 32767;
}

AudioClip make(const std::vector<Tone>& tones) { return make_at(tones, 1.0f); }
AudioClip make(std::initializer_list<Tone> tones) { return make_at(std::vector<Tone>(tones), 1.0f); }

}  // namespace dt::synth
