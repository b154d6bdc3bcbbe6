// Every registered clip is balanced with the others: its loudness (RMS over the whole
// clip) within a 6 dB band, its peak at or below -1 dBFS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/synth.h"
#include "engine/resources.h"

namespace dt {
namespace {

double db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }

TEST(SoundLevels, EveryClipIsWithinTheLoudnessBandAndBelowTheCeiling) {
  double quietest = 0, loudest = -200;
  std::string quiet_name, loud_name;
  quietest = 200;
  for (const std::string& path : resources::clip_paths()) {
    const AudioClip& clip = resources::clip(path);
    ASSERT_FALSE(clip.samples.empty()) << path;
    double r = db(synth::rms_of(clip));
    EXPECT_LE(db(synth::peak_of(clip)), -0.99) << path;
    if (r < quietest) quietest = r, quiet_name = path;
    if (r > loudest) loudest = r, loud_name = path;
  }
  EXPECT_LE(loudest - quietest, 6.0) << "loudest " << loud_name << " " << loudest << " dBFS, quietest "
                                     << quiet_name << " " << quietest << " dBFS";
}

TEST(SoundLevels, SquareTonesCarryNoEnergyNearTheNyquistRate) {
  // A square tone at 1 kHz, differenced: a raw square wave's jumps would dominate.
  AudioClip c = synth::make({synth::Tone{.length = 0.2f, .freq = 1000, .wave = synth::Wave::square}});
  double edge = 0;
  for (size_t i = 1; i < c.samples.size(); ++i) edge = std::max(edge, std::fabs(double(c.samples[i]) - c.samples[i - 1]) / 32767);
  EXPECT_LT(edge, 0.5) << "a sample-to-sample jump of a raw square edge";
}

}  // namespace
}  // namespace dt
