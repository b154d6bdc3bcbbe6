// Writing clips as WAV files (16-bit PCM, mono, at the clip rate), so sounds can be
// measured outside the program.
#pragma once

#include <filesystem>
#include <string>

#include "engine/resources.h"

namespace dt {

// Writes `clip` to `path`; false (and `error` says why) when the file cannot be written.
bool write_wav(const std::filesystem::path& path, const AudioClip& clip, std::string& error);
// Every registered clip as DIR/NAME.wav ("wav/mole_hit0" -> DIR/mole_hit0.wav; a folder
// in the name becomes part of the file name: "wav/21/a" -> DIR/21_a.wav). Makes DIR if
// it is missing. Returns how many were written; `error` holds the first failure.
int export_sounds(const std::filesystem::path& dir, std::string& error);

}  // namespace dt
