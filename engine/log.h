// The debug log: plain lines, kept until a reader takes them.
//
// Game code writes information lines (test keys) and warnings (a failed advertisement);
// the engine writes warnings too (missing resources, damaged settings). Lines are kept as
// plain text, whatever their level: the headless driver's `log` command takes the lines
// written since the last take. When echoing (the window), every line goes to stderr, a
// warning prefixed "warning: ".
#pragma once

#include <string>
#include <vector>

namespace dt {

class Log {
 public:
  void info(std::string line);
  void warn(std::string line);
  std::vector<std::string> take();  // lines since the last take, oldest first
  // The lines of this run, its last few thousand at most (older ones are dropped in
  // halves, so the cost stays flat).
  const std::vector<std::string>& all() const { return all_; }
  static constexpr size_t kKeepLines = 8192;
  void set_echo(bool on) { echo_ = on; }

 private:
  void add(std::string line, bool warning);
  std::vector<std::string> pending_;
  std::vector<std::string> all_;
  bool echo_ = false;
};

}  // namespace dt
