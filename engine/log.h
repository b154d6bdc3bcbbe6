// The debug log: plain lines, kept until a reader takes them.
//
// Game code writes information lines (test keys) and the engine writes warnings (missing
// resources, damaged settings). The headless driver's `log` command takes the lines
// written since the last take; the window front end echoes every line to stderr.
#pragma once

#include <string>
#include <vector>

namespace dt {

class Log {
 public:
  void info(std::string line);
  void warn(std::string line);  // prefixed "warning: "
  std::vector<std::string> take();  // lines since the last take, oldest first
  const std::vector<std::string>& all() const { return all_; }  // every line this run
  void set_echo(bool on) { echo_ = on; }

 private:
  std::vector<std::string> pending_;
  std::vector<std::string> all_;
  bool echo_ = false;
};

}  // namespace dt
