#include "engine/log.h"

#include <cstdio>

namespace dt {

void Log::add(std::string line, bool warning) {
  if (echo_) std::fprintf(stderr, "%s%s\n", warning ? "warning: " : "", line.c_str());
  all_.push_back(line);
  pending_.push_back(std::move(line));
}

void Log::info(std::string line) { add(std::move(line), false); }

void Log::warn(std::string line) { add(std::move(line), true); }

std::vector<std::string> Log::take() {
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

}  // namespace dt
