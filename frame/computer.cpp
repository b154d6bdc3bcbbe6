/*
 * Lets the computer take a seat in scenes that have a registered policy, and runs the idle demo.
 * At scene start seat_computers reads the stored seats, adds a ComputerDesk with a Computer for
 * each computer seat, and installs an input hook. In each unpaused frame before the verdict a
 * Computer lets its policy queue timed steps; due steps become touches in the desk's outbox, and
 * the hook moves these into the input, so the game reads them like a person's. On the menu,
 * c_demo_clock starts a demo, which ends on a person's input or some time after the verdict.
 */
#include "frame/computer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/c_text.h"

namespace dt {

namespace {

std::map<std::string, PolicyMaker, std::less<>>& policies() {
  // Created at first use, so a registration during static initialisation finds the map ready in
  // whatever order the files are initialised.
  static std::map<std::string, PolicyMaker, std::less<>> p;
  return p;
}

constexpr float kMiddle = 640;
constexpr float kMiddleMargin = 8;  // a finger keeps this far from the middle line

// Input of a person in this frame (not the computer's fingers).
bool person_input(const FrameInput& in) {
  for (const Touch& t : in.touches)
    if (!is_computer_finger(t.id)) return true;
  // Moving the mouse or letting go of a button does not count. A computer finger acting as the
  // mouse carries no id, so the hook must call this before it adds the outbox.
  return in.mouse_down[0] || in.mouse_down[1] || in.mouse_held[0] || in.mouse_held[1] || in.back ||
         !in.typed.empty();
}

bool is_game_scene(std::string_view name) {
  // One or two digits pass, such as "7" or "12"; "main" and "100" do not. This also keeps the
  // later std::stoi from failing.
  if (name.empty() || name.size() > 2) return false;
  return std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

void end_demo(Engine& engine) {
  engine.settings().end_scratch();
  engine.set_time_scale(1);
  engine.load_scene("main");
}

// The menu's idle clock: 30 s without a person's input starts the demo.
class c_demo_clock : public Behaviour<c_demo_clock> {
 public:
  int idle = 0;
  void update() override {
    Engine& e = engine();
    // Scratch settings already in use hold the clock at 0, so a second begin_scratch cannot be
    // reached from here.
    if (person_input(e.input().raw()) || e.settings().in_scratch()) {
      idle = 0;
      return;
    }
    if (++idle < demo::kIdleFrames) return;
    // Reset before the choice, so that with no game to pick a full wait follows instead of a new
    // search in the next frame.
    idle = 0;
    std::vector<std::string> games;
    for (const std::string& name : policy_scenes())
      if (is_game_scene(name) && Engine::scene_exists(name)) games.push_back(name);
    if (games.empty()) return;
    const std::string& game = games[size_t(e.random().range(0, int(games.size())))];
    Settings& st = e.settings();
    // Everything below is written after begin_scratch, so it belongs to the scratch settings that
    // end_demo closes.
    st.begin_scratch();
    st.set_int("demo", 1);
    // The upper end of an integer range is excluded: this gives 0 or 1, and 1 - hard_seat is the
    // other seat.
    int hard_seat = e.random().range(0, 2);
    set_seat(st, hard_seat, Seat::hard);
    set_seat(st, 1 - hard_seat, Seat::easy);
    st.set_int("gamecount", 1);
    st.set_int("game0", std::stoi(game));
    // The classic controller adds 1 at its start, which makes this game 1 of 1.
    st.set_int("currentgame", 0);
    st.set_text("score", "");
    e.load_scene(game);
  }
};

void add_demo_captions(Scene& s) {
  GameObject& canvas = add_canvas(s, {.name = "c_demo", .panel = Panel::screen, .order = 90});
  std::string text = is_korean(s.engine()) ? "데모" : "demo";
  // A dark label on each side of the middle line, turned towards its player.
  for (int p = 0; p < 2; ++p) {
    // The labels are centred at y 610 and 670; being 48 high, they leave y 634 to 646 free around
    // the middle line.
    float y = p == 0 ? kMiddle - 30 : kMiddle + 30;
    float angle = p == 0 ? 0.0f : 180.0f;
    add_image(s, {.name = "i_demo" + std::to_string(p), .parent = &canvas, .pos = {360, y}, .size = {150, 48},
                  .color = {0.05f, 0.05f, 0.1f, 0.75f}, .angle = angle, .raycast_target = false});
    add_text(s, {.name = "t_demo" + std::to_string(p), .parent = &canvas, .pos = {360, y}, .size = {150, 44},
                 .text = text, .font_size = 32, .color = {1, 0.85f, 0.3f, 1}, .angle = angle});
  }
}

// What every scene gains at its start from the stored seats.
void seat_computers(Scene& s) {
  Engine& e = s.engine();
  Settings& st = e.settings();
  bool demo = st.in_scratch() && st.get_int("demo") == 1;
  if (s.name() == "main") {
    if (demo) st.end_scratch();  // back on the menu the demo is over, however it got there
    s.create("demo_clock").add<c_demo_clock>();
    return;
  }
  std::array<Seat, 2> seats{seat_of(st, 0), seat_of(st, 1)};
  auto found = policies().find(s.name());
  // Without a policy for the scene the stored seats have no effect. A demo still gets a desk, for
  // its captions and its ending.
  bool computers = found != policies().end() && (seats[0] != Seat::person || seats[1] != Seat::person);
  if (!computers && !demo) return;

  ComputerDesk& desk = s.create("computers").add<ComputerDesk>();
  desk.demo = demo;
  Ref<ComputerDesk> ref(&desk);
  if (computers) {
    bool nobody = seats[0] != Seat::person && seats[1] != Seat::person;
    for (int p = 0; p < 2; ++p) {
      if (seats[size_t(p)] == Seat::person) continue;
      Computer& c = s.create("computer" + std::to_string(p)).add<Computer>();
      c.player = p;
      c.seat = seats[size_t(p)];
      // The maker is called once for each computer seat, so two computers need not share a
      // policy's state.
      c.policy = found->second();
      c.desk = ref;
      // The mouse is used only if no person sits at the table, the policy reads the mouse and
      // input does not come by touch; otherwise the finger arrives as a touch.
      desk.via_pointer[size_t(p)] = nobody && c.policy->reads_mouse() && !e.input().is_touch_path();
    }
  }
  if (demo) add_demo_captions(s);
  // The hook holds a Ref and tests it at each call, so it does nothing once the desk is gone.
  e.set_input_hook([ref, &e](FrameInput& in) {
    ComputerDesk* d = ref.get();
    if (!d) return;
    if (d->demo && person_input(in)) {
      in = FrameInput{};  // the touch that ends the demo does nothing else
      end_demo(e);
      return;
    }
    for (const Touch& t : d->outbox) {
      // The id is kComputerFinger plus the player, so the difference is 0 or 1 and picks that
      // player's entry.
      if (!d->via_pointer[size_t(t.id - kComputerFinger) % 2]) {
        in.touches.push_back(t);
        continue;
      }
      // The finger as the mouse: nobody else is at the table to move it.
      in.mouse_pos = t.pos;
      // A began sets down and held, a moved or stationary touch only held, and an ended one sets
      // up and clears held.
      in.mouse_down[0] = in.mouse_down[0] || t.phase == TouchPhase::began;
      bool up = t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled;
      in.mouse_up[0] = in.mouse_up[0] || up;
      in.mouse_held[0] = !up;
    }
    // Without this, the same touches would be delivered again in the next frame.
    d->outbox.clear();
  });
}

}  // namespace

DT_REGISTER(resources::register_scene_setup(seat_computers));

bool register_policy(std::string scene, PolicyMaker make) {
  // The first registration for a scene stays; a later one is ignored and returns false.
  return policies().emplace(std::move(scene), std::move(make)).second;
}

bool has_policy(std::string_view scene) { return policies().find(scene) != policies().end(); }

std::vector<std::string> policy_scenes() {
  std::vector<std::string> out;
  // Names come in the map's text order, so "10" stands before "2".
  for (auto& [name, make] : policies()) out.push_back(name);
  return out;
}

ComputerDesk* computer_desk(Scene& scene) {
  GameObject* o = scene.find("computers");
  return o ? o->get<ComputerDesk>() : nullptr;
}

void ComputerDesk::update() {
  if (!demo) return;
  Scene& s = scene();
  bool verdict = false;
  for (int p = 0; p < 2; ++p) {
    // The end of the game is read off the screen: one shown next button is enough. The count is
    // not reset if the buttons disappear again.
    GameObject* o = s.find("b_nextgame" + std::to_string(p));
    Button* b = o ? o->get<Button>() : nullptr;
    verdict = verdict || (b && is_shown(*b));
  }
  if (verdict) ++verdict_frames;
  if (verdict_frames > demo::kAfterVerdictFrames) end_demo(engine());
}

// Seeing ----------------------------------------------------------------------

bool Computer::mouse_path() const { return !engine().input().is_touch_path(); }

bool Computer::via_pointer() const {
  ComputerDesk* d = desk.get();
  return d && d->via_pointer[size_t(player)];
}

bool Computer::mine(Vec2 pt) const {
  if (pt.x < 0 || pt.x > kScreenWidth || pt.y < 0 || pt.y > kScreenHeight) return false;
  // Player 0 owns y below 632 and player 1 y above 648; the strip between belongs to neither, so
  // no finger lands on the border.
  return player == 0 ? pt.y < kMiddle - kMiddleMargin : pt.y > kMiddle + kMiddleMargin;
}

std::optional<Vec2> Computer::widget(std::string_view name) const {
  GameObject* o = scene().find(name);
  if (!o) return std::nullopt;
  for (auto& comp : o->components()) {
    auto* w = dynamic_cast<Widget*>(comp.get());
    if (!w || !is_shown(*w)) continue;
    auto q = widget_quad(*w);
    if (q && mine(q->centre)) return q->centre;
  }
  return std::nullopt;
}

std::optional<Vec2> Computer::button(std::string_view name) const {
  GameObject* o = scene().find(name);
  Button* b = o ? o->get<Button>() : nullptr;
  // A disabled or hidden button counts as absent, so policies press only what a person could
  // press.
  if (!b || !b->interactable || !is_shown(*b)) return std::nullopt;
  auto q = widget_quad(*b);
  if (!q || !mine(q->centre)) return std::nullopt;
  return q->centre;
}

std::optional<Vec2> Computer::screen_of(const GameObject& o) const {
  if (o.is_destroyed() || !o.active_in_hierarchy()) return std::nullopt;
  // Uses the main camera and does not test the side of the screen; seen() adds that test.
  Camera* cam = main_camera(scene());
  if (!cam) return std::nullopt;
  return cam->world_to_screen(o.position());
}

std::optional<Vec2> Computer::seen(const GameObject& o) const {
  auto pt = screen_of(o);
  if (!pt || !mine(*pt)) return std::nullopt;
  return pt;
}

std::optional<Vec2> Computer::seen(std::string_view name) const {
  GameObject* o = scene().find(name);
  return o ? seen(*o) : std::nullopt;
}

std::string Computer::caption(std::string_view name) const {
  GameObject* o = scene().find(name);
  if (!o || !o->active_in_hierarchy()) return {};
  Text* t = o->get<Text>();
  if (!t) t = o->get_in_children<Text>();
  // A caption faded to alpha 0.05 or less reads as empty, like a missing one.
  if (!t || !is_shown(*t) || t->color.a <= 0.05f) return {};
  return t->text;
}

std::optional<Color> Computer::colour(std::string_view name) const {
  GameObject* o = scene().find(name);
  Image* i = o ? o->get<Image>() : nullptr;
  if (!i || !is_shown(*i)) return std::nullopt;
  return i->color;
}

int Computer::nearest_colour(const std::vector<std::string>& names, Color wanted) const {
  int best = -1;
  float best_d = 1e9f;
  for (size_t i = 0; i < names.size(); ++i) {
    auto col = button(names[i]) ? colour(names[i]) : std::nullopt;
    if (!col) continue;
    // Squared distance in red, green and blue: for wanted (1, 0, 0), a button of (0.9, 0.1, 0)
    // scores 0.02. Equal distances keep the earlier name, and -1 means no button could be pressed.
    float d = (col->r - wanted.r) * (col->r - wanted.r) + (col->g - wanted.g) * (col->g - wanted.g) +
              (col->b - wanted.b) * (col->b - wanted.b);
    if (d < best_d) best_d = d, best = int(i);
  }
  return best;
}

bool Computer::press_colour(const std::vector<std::string>& names, Color wanted, float hard_slip, float easy_slip,
                            int delay) {
  int pick = nearest_colour(names, wanted);
  if (pick < 0) return false;
  int n = int(names.size());
  // draw(1, n) gives 1 to n - 1, so a slip always moves to another name: with n = 4, pick 3 and a
  // draw of 2, it is (3 + 2) % 4 = 1. If that button is hidden, press() returns false.
  if (n > 1 && slip(hard_slip, easy_slip)) pick = (pick + draw(1, n)) % n;
  return press(names[size_t(pick)], delay);
}

std::optional<float> read_number(const std::string& text) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: "12" is accepted, while "12s", " 3" and an empty text give
  // none.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

Vec2 Computer::from_panel(Vec2 pt) const { return panel_to_screen(player == 1 ? Panel::upper : Panel::lower, pt); }

float Computer::time_left() const {
  GameObject* bar = scene().find(mine_name("i_time"));
  Image* i = bar ? bar->get<Image>() : nullptr;
  // A missing or hidden bar counts as full time.
  if (!i || !is_shown(*i)) return 1;
  return bar->local_scale().x;
}

bool Computer::paused() const { return engine().time_scale() == 0; }

// Waiting ---------------------------------------------------------------------

int64_t Computer::now() const { return engine().frame_count(); }

// In frames, with the upper end excluded: 12 to 20 for hard, 28 to 48 for easy.
int Computer::reaction() { return hard() ? draw(12, 21) : draw(28, 49); }

int Computer::pace() { return hard() ? draw(0, 3) : draw(4, 9); }

bool Computer::slip(float hard_p, float easy_p) { return draw(0.0f, 1.0f) < (hard() ? hard_p : easy_p); }

int Computer::draw(int lo, int hi) { return engine().random().range(lo, hi); }

float Computer::draw(float lo, float hi) { return engine().random().range(lo, hi); }

// The position -1, -1 marks a step that touches nothing. It still delays what is queued after it,
// because start_frame places new steps behind the last one.
void Computer::wait(int frames) { steps_.push_back({start_frame(frames), TouchPhase::stationary, {-1, -1}}); }

// Acting ----------------------------------------------------------------------

int64_t Computer::start_frame(int delay) {
  // A negative delay asks for a random reaction time. At frame 100 a delay of 5 gives 106, but if
  // the last queued step is at 110 it gives 111, so steps stay in order.
  if (delay < 0) delay = reaction();
  int64_t at = now() + 1 + delay;
  if (!steps_.empty()) at = std::max(at, steps_.back().frame + 1);
  return at;
}

bool Computer::tap(Vec2 pt, int delay) { return hold(pt, draw(2, 5), delay); }

bool Computer::press(std::string_view name, int delay) {
  auto b = button(name);
  return b && tap(*b, delay);
}

bool Computer::hold(Vec2 pt, int frames, int delay) {
  if (!mine(pt)) return false;
  int64_t at = start_frame(delay);
  steps_.push_back({at, TouchPhase::began, pt});
  // At least one frame lies between press and lift, since both cannot be sent for the same frame.
  steps_.push_back({at + std::max(1, frames), TouchPhase::ended, pt});
  return true;
}

bool Computer::tap_on(const GameObject& o, int delay, Vec2 aim) {
  if (!seen(o)) return false;
  int64_t at = start_frame(delay);
  // The step stores the object, and aim is an offset from it rather than a screen point; update()
  // works out the place when the step is due.
  steps_.push_back({at, TouchPhase::began, aim, o.ref()});
  steps_.push_back({at + draw(2, 5), TouchPhase::ended, aim, o.ref()});
  return true;
}

bool Computer::drag(Vec2 from, Vec2 to, int frames, int delay) {
  // Testing both ends is enough: a straight line between two points of one half stays in that
  // half.
  if (!mine(from) || !mine(to)) return false;
  frames = std::max(1, frames);
  int64_t at = start_frame(delay);
  steps_.push_back({at, TouchPhase::began, from});
  // Moving from x 100 to 300 in 4 frames passes 150, 200, 250 and 300; the lift follows one frame
  // later.
  for (int i = 1; i <= frames; ++i)
    steps_.push_back({at + i, TouchPhase::moved, from + (to - from) * (float(i) / float(frames))});
  steps_.push_back({at + frames + 1, TouchPhase::ended, to});
  return true;
}

bool Computer::put_down(Vec2 pt, int delay) {
  if (!mine(pt)) return false;
  // No lift is queued: update() keeps the finger down with stationary touches until lift() or
  // release().
  steps_.push_back({start_frame(delay), TouchPhase::began, pt});
  return true;
}

void Computer::lift(int delay) {
  // The test is made at the call, so the finger must already be down; a put_down still waiting in
  // the queue does not count.
  if (finger_down_) steps_.push_back({start_frame(delay), TouchPhase::ended, finger_pos_});
}

void Computer::release() {
  steps_.clear();
  // Lifts at once instead of queueing, so the game is not left with a finger held down.
  if (finger_down_) emit(TouchPhase::ended, finger_pos_);
}

void Computer::emit(TouchPhase phase, Vec2 pos) {
  ComputerDesk* d = desk.get();
  if (!d) return;
  Touch t{kComputerFinger + player, phase, pos};
  d->outbox.push_back(t);
  // Logged under the next frame, the one whose input receives the touch.
  d->log.push_back({player, now() + 1, t});
  finger_down_ = phase == TouchPhase::began || phase == TouchPhase::moved || phase == TouchPhase::stationary;
  finger_pos_ = pos;
  if (d->via_pointer[size_t(player)]) {
    d->pointer_owner = finger_down_ ? player : -1;
    // A lift sent at frame 100 arrives in frame 101, and the other computer may press for frame
    // 102.
    if (!finger_down_) d->pointer_free_from = now() + 2;  // one frame between two hands
  }
}

bool Computer::next_button() {
  auto b = button(mine_name("b_nextgame"));
  if (!b) {
    // next_at_ is -1 while no next button shows, then the frame from which to press it, and
    // INT64_MAX once pressed, so one appearance gets one press.
    next_at_ = -1;
    return false;
  }
  // The game is over: a finger still down lifts, and the policy rests.
  if (next_at_ < 0) {
    release();
    next_at_ = now() + draw(40, 100);
  }
  ComputerDesk* d = desk.get();
  // Against a person the button is left to them, and in a demo the desk ends the game instead.
  bool both_computers = seat_of(engine().settings(), 1 - player) != Seat::person;
  if (both_computers && !(d && d->demo) && now() >= next_at_ && !busy()) {
    tap(*b, 0);
    next_at_ = INT64_MAX;
  }
  return true;
}

void Computer::update() {
  if (paused()) {
    release();
    return;
  }
  // The policy is asked only while the next button is not showing.
  if (!next_button() && policy) policy->think(*this);
  int64_t next = now() + 1;
  // One mouse for two computers: a finger waits while the other one holds it.
  ComputerDesk* d = desk.get();
  bool pointer_taken = d && ((d->pointer_owner >= 0 && d->pointer_owner != player) || next < d->pointer_free_from);
  if (!finger_down_ && via_pointer() && pointer_taken && !steps_.empty() && steps_.front().frame <= next) {
    // All steps move together, so the gaps within a tap or drag stay as planned while the finger
    // waits.
    for (Step& s : steps_) ++s.frame;
    return;
  }
  // One finger event a frame: the first step that is due, else the held finger stays.
  while (!steps_.empty() && steps_.front().frame <= next) {
    Step s = steps_.front();
    steps_.pop_front();
    if (s.target != ObjectRef()) {
      // A followed object: it shows where it is now, or the tap is dropped.
      std::optional<Vec2> at;
      if (GameObject* o = s.target.get()) at = seen(*o);
      if (s.phase == TouchPhase::began) {
        if (!at || !mine(*at + s.pos)) {
          // The matching lift goes too, or the game would see a finger end that never began.
          if (!steps_.empty() && steps_.front().phase == TouchPhase::ended) steps_.pop_front();
          continue;
        }
        emit(TouchPhase::began, *at + s.pos);
      } else {
        // The lift happens where the finger went down, even if the object has since moved or
        // vanished.
        emit(s.phase, finger_pos_);
      }
      return;
    }
    if (s.pos.x < 0) continue;  // the end of a wait
    emit(s.phase, s.pos);
    return;
  }
  // A held finger must appear in each frame's input, so it is repeated when no step is due.
  if (finger_down_) emit(TouchPhase::stationary, finger_pos_);
}

}  // namespace dt
