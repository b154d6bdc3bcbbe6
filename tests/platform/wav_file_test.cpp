// Clips written as WAV files: a header a sound tool reads, every registered clip once.
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>

namespace dt {
namespace {

// Exports the registered clips to a folder and checks the count, the header and the data size of
// one file, then checks that a folder which cannot be created gives an error.
TEST(WavFile, EveryRegisteredClipIsWrittenAsSixteenBitPcm) {
  auto dir = std::filesystem::temp_directory_path() / ("dt_wav_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string error;
  int n = export_sounds(dir, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(n, int(resources::clip_paths().size()));
  std::ifstream f(dir / "wow.wav", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), {});
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(int(uint8_t(bytes[34])), 16);  // bits per sample
  // After the 44 header bytes each sample takes two bytes, so no further chunk may follow the
  // data.
  EXPECT_EQ(bytes.size() - 44, resources::clip("wav/wow").samples.size() * 2);
  std::filesystem::remove_all(dir);
}

TEST(WavFile, AFolderThatCannotBeMadeIsReported) {
  std::string error;
  // /proc takes no new folders, even from root.
  EXPECT_EQ(export_sounds("/proc/no_such_place/sounds", error), 0);
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace dt
