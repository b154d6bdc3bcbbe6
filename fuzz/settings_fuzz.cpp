// libFuzzer target: the settings reader. Any bytes as settings.txt: loading never crashes,
// hangs or throws; a file that loads is written back as text that loads to the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "dt_fuzz_settings_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

void empty_folder() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder(), ec)) fs::remove_all(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = folder() / "settings.txt";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  bool damaged = false;
  dt::Settings s(file, [&](const std::string&) { damaged = true; });
  s.load();
  if (!damaged) {
    // What loaded writes back and reads back unchanged.
    const std::string text = s.serialize();
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << text;
    }
    bool again = false;
    dt::Settings back(file, [&](const std::string&) { again = true; });
    back.load();
    if (again || back.serialize() != text) std::abort();
  }
  empty_folder();
  return 0;
}
