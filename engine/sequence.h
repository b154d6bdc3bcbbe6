// Timed sequences: C++20 coroutines that wait for frames, seconds or conditions.
//
//   Sequence E_blink(int n) {
//     for (int i = 0; i < n; ++i) { show(); co_await seconds(0.5f); hide(); co_await next_frame(); }
//   }
//   start_sequence(*this, E_blink(3));
//
// A sequence belongs to the component that starts it and ends (is destroyed at its
// current wait) with that component's object or with its scene. Starting one runs it at
// once up to its first wait. Waits end in the engine's "resume sequences" step, after
// the frame steps; sequences whose waits end in the same frame resume in the order they
// were started.
//   next_frame()       resumes in the next frame.
//   seconds(t)         resumes in the first frame at which at least t seconds of scaled
//                      time have passed since the wait began; at least one frame; never
//                      while the time scale is 0.
//   real_seconds(t)    the same in real time (runs out while paused).
//   until(cond)        checked once per frame from the next frame on.
//   co_await other()   runs another sequence to its end, then goes on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/object.h"

namespace dt {

struct SequenceEntry;

struct WaitState {
  enum class Kind { none, frame, scaled, real, condition, child };
  Kind kind = Kind::none;
  double target = 0;       // seconds
  double elapsed = 0;      // seconds counted so far
  int64_t since_frame = 0; // frame in which the wait began (not counted)
  std::function<bool()> condition;
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitState wait;
    SequenceEntry* entry = nullptr;
    Handle continuation;  // the sequence awaiting this one, if any

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  Handle handle() const { return h_; }

  // co_await of another sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  double seconds;
  bool real;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline NextFrame next_frame() { return {}; }
inline WaitSeconds seconds(double t) { return {t, false}; }
inline WaitSeconds real_seconds(double t) { return {t, true}; }
inline WaitUntil until(std::function<bool()> cond) { return {std::move(cond)}; }

using SequenceId = uint64_t;

// Starts `seq` for `owner` and runs it up to its first wait.
SequenceId start_sequence(Component& owner, Sequence seq);
// Ends one sequence or all of a component's sequences (safe from inside one of them).
void stop_sequence(Component& owner, SequenceId id);
void stop_sequences(Component& owner);
bool is_sequence_running(Component& owner, SequenceId id);

}  // namespace dt
