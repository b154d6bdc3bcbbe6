/*
 * Turns clips into WAV files, singly through write_wav() or as a whole folder through
 * export_sounds(), which derives a file name from each registered clip path. The header goes out
 * field by field, so its sizes are worked out before the first sample is written.
 */
#include "platform/wav_file.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace dt {
namespace {

void put16(std::ofstream& f, uint16_t v) {
  // WAV stores the low byte first whatever the host's order: 0x1234 goes out as 34 12.
  char b[2] = {char(v & 0xff), char(v >> 8)};
  f.write(b, 2);
}
void put32(std::ofstream& f, uint32_t v) {
  char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
  f.write(b, 4);
}

}  // namespace

bool write_wav(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    error = "cannot write " + path.string();
    return false;
  }
  const uint32_t data = uint32_t(clip.samples.size() * 2);
  f.write("RIFF", 4);
  // 36 bytes follow this field before the samples: 4 + 24 + 8. With 100 samples, data is 200 and
  // the field holds 236.
  put32(f, 36 + data);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, kClipRate);
  put32(f, kClipRate * 2);
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, data);
  for (int16_t s : clip.samples) put16(f, uint16_t(s));
  if (!f) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

int export_sounds(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    error = "cannot make the folder " + dir.string();
    return 0;
  }
  int written = 0;
  for (const std::string& path : resources::clip_paths()) {
    std::string name(resources::base_name(path) == path ? path : path.substr(path.find('/') + 1));
    for (char& c : name)
      if (c == '/' || c == '\\') c = '_';
    if (name.empty() || name == "." || name == "..") continue;
    // Separate for each clip, so a failure neither stops the loop nor replaces the first message.
    std::string why;
    if (write_wav(dir / (name + ".wav"), resources::clip(path), why)) ++written;
    else if (error.empty()) error = why;
  }
  return written;
}

}  // namespace dt
