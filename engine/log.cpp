#include "engine/log.h"

#include <cstddef>
#include <cstdio>

namespace dt {

void Log::add(std::string line, bool warning) {
  if (echo_) std::fprintf(stderr, "%s%s\n", warning ? "warning: " : "", line.c_str());
  // Only a tail of the run is kept: a test key held for a long run must not grow memory.
  all_.push_back(line);
  if (all_.size() > kKeepLines) all_.erase(all_.begin(), all_.begin() + std::ptrdiff_t(all_.size() - kKeepLines / 2));
  pending_.push_back(std::move(line));
  if (pending_.size() > kKeepLines)
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(pending_.size() - kKeepLines / 2));
}

void Log::info(std::string line) { add(std::move(line), false); }

void Log::warn(std::string line) { add(std::move(line), true); }

std::vector<std::string> Log::take() {
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

}  // namespace dt
