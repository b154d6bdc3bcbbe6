#include "engine/log.h"

#include <cstdio>

namespace dt {

void Log::info(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  all_.push_back(line);
  pending_.push_back(std::move(line));
}

void Log::warn(std::string line) { info("warning: " + line); }

std::vector<std::string> Log::take() {
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

}  // namespace dt
