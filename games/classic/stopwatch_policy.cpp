// The computer in stopwatch: reads the target, counts the seconds in its head from the
// moment the watch starts running (the hand soon covers it) and stops near the target;
// a hard computer counts closely, an easy one loosely. Once the watches have stopped it
// taps to hear the verdict.
#include <charconv>
#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/computer.h"

namespace dt {
namespace {

// "0:07:54" (minutes, seconds, hundredths) in seconds; none for anything else.
std::optional<double> seconds_of(const std::string& s) {
  int parts[3] = {0, 0, 0}, k = 0;
  const char* p = s.data();
  const char* end = s.data() + s.size();
  while (k < 3 && p < end) {
    auto [q, ec] = std::from_chars(p, end, parts[k]);
    if (ec != std::errc()) return std::nullopt;
    ++k;
    p = q < end && *q == ':' ? q + 1 : q;
  }
  if (k != 3) return std::nullopt;
  return parts[0] * 60.0 + parts[1] + parts[2] / 100.0;
}

class StopwatchPolicy : public Policy {
  int64_t started_ = -1;
  int64_t stop_at_ = -1;
  bool stopped_ = false;
  int64_t next_tap_ = -1;

  // The verdict comes with a tap anywhere, which on the mouse path is a click.
  bool reads_mouse() const override { return true; }

  void think(Computer& c) override {
    std::string n = std::to_string(c.player);
    auto target = seconds_of(c.caption("t_stop_v" + n));
    auto running = seconds_of(c.caption("t_stop_time" + n));
    if (!target) return;
    if (started_ < 0 && running) {
      started_ = c.now() - int64_t(*running * 60);
      double error = c.hard() ? c.draw(-0.12f, 0.12f) : c.draw(-0.7f, 0.7f);
      stop_at_ = started_ + int64_t((*target + error) * 60);
    }
    if (started_ < 0 || c.busy()) return;
    if (!stopped_) {
      // The finger goes down on the beat it has counted to (the watch stops as it lands).
      int64_t lead = stop_at_ - c.now() - 1;
      if (lead <= 30 && c.press("i_stop_button" + n, int(std::max<int64_t>(0, lead)))) stopped_ = true;
      return;
    }
    // Stopped: a tap now and then on its own half asks for the verdict once both are done.
    if (next_tap_ < 0) next_tap_ = c.now() + c.draw(60, 120);
    if (c.now() >= next_tap_) {
      c.tap(c.from_panel({360, 420}), 0);
      next_tap_ = c.now() + c.draw(60, 120);
    }
  }
};

}  // namespace

DT_REGISTER(register_policy<StopwatchPolicy>("2"));

}  // namespace dt
