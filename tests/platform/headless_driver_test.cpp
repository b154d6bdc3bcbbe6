/*
 * Runs small text scripts through run_script and compares the status, output, error text and frame
 * count with exact expectations. One registered scene holds an object for each situation the
 * commands must tell apart: reachable, disabled, hidden and covered buttons, both panels, and
 * world objects with shared names. Button presses are counted in the engine's settings, so both a
 * script's get and the test can read them. What the scene itself sees of the input goes into one
 * process-wide list, which the fixture empties before each test.
 */
#include "platform/headless_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/world.h"

// g++ 12 warns about members left out of designated initialisers, which the scene
// descriptions do on purpose (zero means default).
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace dt {
namespace {

const char* phase_name(TouchPhase p) {
  switch (p) {
    case TouchPhase::began: return "began";
    case TouchPhase::moved: return "moved";
    case TouchPhase::stationary: return "stationary";
    case TouchPhase::ended: return "ended";
    case TouchPhase::cancelled: return "cancelled";
  }
  // The switch has no default, so compilers that check enum switches can warn when a phase is
  // added. Only a value outside the enum gets here.
  return "?";
}

// Everything the scene's frame steps saw, one line per event, for the input tests.
std::vector<std::string>& seen() {
  // The list outlives every engine and scene, so recorders of different engines write to the same
  // one. Tests that compare it rely on SetUp having cleared it.
  static std::vector<std::string> lines;
  return lines;
}

// Turns each frame's input into lines led by the frame number, which reads 1 during the first
// step. The order within a frame is fixed: touches, then mouse button 0 and 1, then typed text,
// then the back key. The expected lists depend on it.
class InputRecorder : public Behaviour<InputRecorder> {
 public:
  void update() override {
    const Input& in = engine().input();
    std::string f = std::to_string(engine().frame_count()) + " ";
    for (const Touch& t : in.touches())
      seen().push_back(f + "touch " + std::to_string(t.id) + " " + phase_name(t.phase) + " " +
                       format_number(t.pos.x) + " " + format_number(t.pos.y));
    // The three checks are independent, because one frame can report several: the frame of a press
    // gives both "down" and "held", the frame of the release only "up".
    for (int b = 0; b < 2; ++b) {
      if (in.mouse_pressed(MouseButton(b))) seen().push_back(f + "mouse " + std::to_string(b) + " down");
      if (in.mouse_released(MouseButton(b))) seen().push_back(f + "mouse " + std::to_string(b) + " up");
      if (in.mouse_held(MouseButton(b))) seen().push_back(f + "mouse " + std::to_string(b) + " held");
    }
    if (!in.typed().empty()) seen().push_back(f + "typed " + in.typed());
    if (in.back_key()) seen().push_back(f + "back");
  }
};

// A key that was never written reads as 0, so the first press stores 1.
void bump(Scene& s, const char* key) { s.engine().settings().set_int(key, s.engine().settings().get_int(key) + 1); }

// A canvas with buttons on both panels, a caption, a world camera and a cube, and two
// groups whose children share a name.
void build_driver_scene(Scene& s) {
  GameObject& canvas = add_canvas(s, {.name = "canvas"});
  add_button(s, {.name = "b_plus", .parent = &canvas, .pos = {360, 200}, .caption = "PLUS",
                 .on_press = [&s] { bump(s, "presses"); }});
  add_button(s, {.name = "b_off", .parent = &canvas, .pos = {360, 400}, .caption = "OFF",
                 .on_press = [&s] { bump(s, "presses"); }, .interactable = false});
  // Without a caption the button still prints text="", which the print test expects.
  add_button(s, {.name = "b_hidden", .parent = &canvas, .pos = {100, 400},
                 .on_press = [&s] { bump(s, "presses"); }, .active = false});
  add_button(s, {.name = "b_under", .parent = &canvas, .pos = {360, 700},
                 .on_press = [&s] { bump(s, "presses"); }});
  // Added after b_under and centred on the same point, so it lies on top and takes the touch. That
  // makes b_under active and interactable but still out of a finger's reach.
  add_image(s, {.name = "cover", .parent = &canvas, .pos = {360, 700}, .size = {400, 300}});
  add_button(s, {.name = "b_sound", .parent = &canvas, .pos = {600, 200}, .on_press = [&s] {
                   // The source is looked up at the time of the press, because as_wow is only
                   // created further down in this function.
                   if (auto* a = s.find("as_wow")->get<AudioSource>()) a->play();
                   s.engine().log().info("wow played");
                 }});
  // The text holds one each of the characters that print must escape: quote, backslash and
  // newline. The alpha of 1.5 shows that values above 1 are printed unclamped.
  add_text(s, {.name = "t_label", .parent = &canvas, .pos = {360, 1000}, .text = "say \"hi\"\\\nbye",
               .color = {0.5f, 0.25f, 1, 1.5f}});

  // The upper panel is turned by half a circle for the player opposite. On the 720 by 1280 screen,
  // (100, 100) here is the screen point 720 - 100 = 620, 1280 - 100 = 1180.
  GameObject& top = add_canvas(s, {.name = "top_canvas", .panel = Panel::upper});
  add_button(s, {.name = "b_top", .parent = &top, .pos = {100, 100}, .on_press = [&s] { bump(s, "top"); }});

  GameObject& cam = s.create("Main Camera");
  // The camera looks along +z, so the cube at the origin falls on the middle of the screen, 360
  // 640.
  cam.set_position({0, 0, -10});
  cam.add<Camera>().fov = 42.5f;

  GameObject& cube = s.create("cube");
  cube.tag = "Player";
  auto& mr = cube.add<MeshRenderer>();
  mr.material().color = {1, 0, 0, 0.5f};
  mr.material().picture = "texture/card01_3";
  mr.material().offset = {0.25f, 0};

  // The two children differ only in their parents. The second group's scale of 2 also stretches
  // the child's offset: its world position is (3, 0 + 2 * 1, 0) = (3, 2, 0), while the first
  // child's is (-3, 1, 0).
  GameObject& g1 = s.create("g_1");
  g1.set_position({-3, 0, 0});
  s.create("shooter_0", &g1).set_local_position({0, 1, 0});
  GameObject& g2 = s.create("g_2");
  g2.set_position({3, 0, 0});
  g2.set_local_scale({2, 2, 2});
  s.create("shooter_0", &g2).set_local_position({0, 1, 0});
  GameObject& off = s.create("switched_off");
  off.set_active(false);

  s.create("as_wow").add<AudioSource>().clip = "wav/wow";
  s.create("recorder").add<InputRecorder>();
}

DT_REGISTER(resources::register_scene("driver_test", build_driver_scene));

// What one script run leaves behind: status 0 when it reached its end, 2 when a line or the
// reading failed.
struct Result {
  int status;
  std::string out, err;
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { seen().clear(); }

  // Each call continues on the fixture's engine, so a second script finds the scene, settings and
  // frame count of the first. Line numbers in errors start again at 1.
  Result run(const std::string& script, const DriverHooks& hooks = {}) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int status = run_script(engine, in, out, err, hooks);
    return {status, out.str(), err.str()};
  }
  int presses() { return engine.settings().get_int("presses"); }

  Engine engine{EngineOptions{}};
};

TEST(DriverFormat, NumbersKeepFourDecimalsWithoutTrailingZeros) {
  // The cases pin the rounding edges: -0.00001 rounds to zero and must not keep its minus sign,
  // 1234567 must not turn into exponent form, and a float 0.1 widened to double must not show its
  // extra digits.
  const std::pair<double, const char*> cases[] = {
      {1, "1"}, {0.5, "0.5"}, {-1.85, "-1.85"}, {0, "0"}, {-0.0, "0"}, {-0.00001, "0"},
      {0.12345, "0.1235"}, {2.00004, "2"}, {1234567, "1234567"}, {float(0.1f), "0.1"}, {-3.5, "-3.5"}};
  for (auto [v, want] : cases) EXPECT_EQ(format_number(v), want) << v;
}

TEST(DriverFormat, TextEscapesQuotesBackslashesAndNewlines) {
  EXPECT_EQ(escape_text("a\"b\\c\nd"), "a\\\"b\\\\c\\nd");
  EXPECT_EQ(escape_text("한국어 ok"), "한국어 ok");
}

// A script that cannot be read to its end is a failure, not a finished run.
TEST_F(DriverTest, AReadErrorOrAnEndlessLineStopsWithStatusTwo) {
  // The stream catches this exception and sets its bad bit, so the reader sees input that stops,
  // much as it does at a normal end. Only checking the stream state tells the two apart.
  struct FailingBuf : std::streambuf {
    int_type underflow() override { throw std::ios_base::failure("disk gone"); }
  };
  FailingBuf buf;
  std::istream broken(&buf);
  std::ostringstream out, err;
  Engine fresh{EngineOptions{}};
  EXPECT_EQ(run_script(fresh, broken, out, err), 2);
  EXPECT_NE(err.str().find("could not be read to its end"), std::string::npos) << err.str();

  // The long line is a comment, so the limit holds even for lines that would run nothing.
  std::istringstream long_line("load driver_test\n# " + std::string(100000, 'x') + "\n");
  std::ostringstream out2, err2;
  Engine other{EngineOptions{}};
  EXPECT_EQ(run_script(other, long_line, out2, err2), 2);
  EXPECT_TRUE(err2.str().starts_with("line 2: line too long")) << err2.str();
}

TEST_F(DriverTest, BadLinesStopWithTheirNumberAndStatusTwo) {
  const std::pair<const char*, const char*> cases[] = {
      {"load driver_test\njump 3\nscene\n", "line 2: unknown command \"jump\""},
      {"load driver_test\n\n# comment\nframes ten\n", "line 4: frame count is not a whole number: \"ten\""},
      {"load driver_test\nframes\n", "line 2: missing frame count"},
      {"load driver_test\nframes -1\n", "line 2: frame count out of range: -1"},
      {"load driver_test\nframes 3 4\n", "line 2: unexpected argument \"4\""},
      {"load driver_test\nseconds 1x\n", "line 2: seconds is not a number: \"1x\""},
      {"load driver_test\ntap 10\n", "line 2: missing y"},
      {"load driver_test\ntap 10 nan\n", "line 2: y is not a number: \"nan\""},
      {"load driver_test\ntouch 0 pressed 1 1\n", "line 2: touch phase must be"},
      {"load driver_test\nmouse middle down 1 1\n", "line 2: mouse button must be left or right"},
      {"load driver_test\npress nobody\n", "line 2: unknown object \"nobody\""},
      {"load driver_test\nscreen nobody\n", "line 2: unknown object \"nobody\""},
      {"load driver_test\ntap-object tag:Nobody\n", "line 2: no active object with tag \"Nobody\""},
      {"load driver_test\nset k float 1\n", "line 2: set: value kind must be int or text"},
      {"load driver_test\nset k int 99999999999\n", "line 2: value out of range"},
      {"load no_such_scene\n", "line 1: unknown scene \"no_such_scene\""},
      {"set a int 1\nframes 1\n", "line 2: frames: no scene loaded yet"},
      {"print cube\n", "line 1: print: no scene loaded yet"},
      {"load driver_test\nscreenshot shot.jpg\n", "line 2: screenshot: the file name must end in .png"},
      // Counts a run could never finish (and a conversion that would overflow).
      {"load driver_test\nframes 1099511627776\n", "line 2: frame count out of range"},
      {"load driver_test\nseconds 1e17\n", "line 2: seconds out of range"},
      {"load driver_test\nseconds 1e300\n", "line 2: seconds out of range"},
  };
  for (auto [script, want] : cases) {
    // A new engine for each case, otherwise a scene loaded by an earlier one would hide the "no
    // scene loaded yet" errors.
    Engine fresh{EngineOptions{}};
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(run_script(fresh, in, out, err), 2) << script;
    const std::string message = err.str();
    EXPECT_TRUE(message.starts_with(want)) << script << "\ngot: " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // The first script asks for the scene after its bad line, so any such output means the run
    // went on.
    EXPECT_EQ(out.str().find("scene ="), std::string::npos) << "ran past the bad line: " << script;
  }
}

TEST_F(DriverTest, SettingsWorkBeforeTheFirstLoad) {
  // A comment after "get lang" is cut off, but a text value takes the rest of its line, quotes and
  // # included. An empty text is a stored value and prints as "", unlike a key that is absent.
  Result r = run("get lang   # never written\n"
                 "set lang text 한국어 \"quoted\" # kept\n"
                 "set heart int -5\n"
                 "get lang\nget heart\n"
                 "del heart\nget heart\n"
                 "set empty text\nget empty\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "lang absent\n"
            "lang = \"한국어 \\\"quoted\\\" # kept\"\n"
            "heart = -5\n"
            "heart absent\n"
            "empty = \"\"\n");
}

TEST_F(DriverTest, PressRunsTheButtonAndTakesTwoFrames) {
  Result r = run("load driver_test\nframes 1\npress b_plus\npress b_plus\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(presses(), 2);
  // One frame from the script and two for each press: 1 + 2 + 2 = 5.
  EXPECT_EQ(engine.frame_count(), 5);
}

TEST_F(DriverTest, ButtonsAFingerCannotReachAreNotPressed) {
  // Four different reasons for a refusal: not interactable, inactive, covered by another image,
  // and not a button at all. Each one prints a line and the script goes on, so the status stays 0.
  Result r = run("load driver_test\nframes 1\npress b_off\npress b_hidden\npress b_under\npress cube\n"
                 "down b_off\nprint b_plus\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "press b_off: not pressable\n"
            "press b_hidden: not pressable\n"
            "press b_under: not pressable\n"
            "press cube: not pressable\n"
            "down b_off: not pressable\n"
            "b_plus active=1 pos=(360,200,0) scale=(1,1,1) text=\"PLUS\" color=(1,1,1,1) picture=ui_button"
            " interactable=1\n");
  EXPECT_EQ(presses(), 0);
  EXPECT_EQ(engine.frame_count(), 1) << "a refused press advances no frames";
}

TEST_F(DriverTest, PrintShowsWorldValuesAndWhatIsPresent) {
  // Names may contain spaces, as in "Main Camera". A path picks a child by its parent, while the
  // bare name shooter_0 gives the one created first. A missing object is an answer here, not an
  // error as it is for press.
  Result r = run("load driver_test\n"
                 "print t_label\nprint cube\nprint Main Camera\nprint g_2/shooter_0\nprint shooter_0\n"
                 "print switched_off\nprint b_hidden\nprint nobody\nprint b_off\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "t_label active=1 pos=(360,1000,0) scale=(1,1,1) text=\"say \\\"hi\\\"\\\\\\nbye\""
            " color=(0.5,0.25,1,1.5)\n"
            "cube active=1 pos=(0,0,0) scale=(1,1,1) tag=Player color=(1,0,0,0.5) picture=card01_3"
            " offset=(0.25,0)\n"
            "Main Camera active=1 pos=(0,0,-10) scale=(1,1,1) fov=42.5\n"
            "g_2/shooter_0 active=1 pos=(3,2,0) scale=(2,2,2)\n"
            "shooter_0 active=1 pos=(-3,1,0) scale=(1,1,1)\n"
            "switched_off active=0 pos=(0,0,0) scale=(1,1,1)\n"
            "b_hidden active=0 pos=(100,400,0) scale=(1,1,1) text=\"\" color=(1,1,1,1) picture=ui_button interactable=1\n"
            "nobody missing\n"
            "b_off active=1 pos=(360,400,0) scale=(1,1,1) text=\"OFF\" color=(1,1,1,1) picture=ui_button"
            " interactable=0\n");
}

TEST_F(DriverTest, ScreenFindsWidgetsOnBothPanelsAndWorldObjects) {
  Result r = run("load driver_test\nframes 1\n"
                 "screen b_plus\nscreen b_top\nscreen cube\nscreen tag:Player\nscreen switched_off\n"
                 "tap-object b_top\ntap-object b_plus\nget top\nget presses\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "b_plus at 360 200\n"
            "b_top at 620 1180\n"
            "cube at 360 640\n"
            "tag:Player at 360 640\n"
            "screen switched_off: not active\n"
            "top = 1\n"
            "presses = 1\n");
}

TEST_F(DriverTest, WorldObjectsOutsideEveryViewportAreNotOnScreen) {
  Result r = run("load driver_test\nframes 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Moved straight through the scene between two runs, and the second script steps no frame before
  // it asks, so the answer must come from the object's current position.
  engine.scene()->find("cube")->set_position({0, 0, -20});  // behind the camera
  r = run("screen cube\ntap-object cube\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "screen cube: not on screen\ntap-object cube: not on screen\n");
  EXPECT_EQ(engine.frame_count(), 1);
}

TEST_F(DriverTest, HeldFingersAreStationaryBetweenTheirDownAndUp) {
  // The first finger gets id 0 and the second id 1. Each down or up is queued and shows in the
  // next stepped frame. The second "up b_plus" finds no finger, prints "not held" and queues
  // nothing.
  Result r = run("load driver_test\n"
                 "down b_plus\nframes 1\n"
                 "down b_top\nframes 2\n"
                 "up b_plus\nup b_plus\nframes 1\n"
                 "up b_top\nframes 1\nget presses\nget top\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "up b_plus: not held\npresses = 1\ntop = 1\n");
  EXPECT_EQ(seen(), (std::vector<std::string>{
                        "1 touch 0 began 360 200",
                        "2 touch 0 stationary 360 200", "2 touch 1 began 620 1180",
                        "3 touch 0 stationary 360 200", "3 touch 1 stationary 620 1180",
                        "4 touch 0 ended 360 200", "4 touch 1 stationary 620 1180",
                        "5 touch 1 ended 620 1180"}))
      << "frame numbers as the recorder reads them after each step";
}

TEST_F(DriverTest, QueuedInputArrivesInTheNextFrameOnly) {
  // In frame 4 nothing is queued for finger 3, so it is repeated as stationary at its last place.
  // The tap takes the free id 0 and two frames, and its first frame, 5, also carries the queued
  // end of finger 3.
  Result r = run("load driver_test\nframes 1\n"
                 "touch 3 began 10 20\nkey ab c\nback\nmouse right down 5 6\nframes 1\n"
                 "touch 3 moved 11 21\nmouse right up 7 8\nframes 2\n"
                 "touch 3 ended 11 21\ntap 100 50\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(seen(), (std::vector<std::string>{
                        "2 touch 3 began 10 20", "2 mouse 1 down", "2 mouse 1 held", "2 typed ab c", "2 back",
                        "3 touch 3 moved 11 21", "3 mouse 1 up",
                        "4 touch 3 stationary 11 21",
                        "5 touch 0 began 100 50", "5 touch 3 ended 11 21",
                        "6 touch 0 ended 100 50"}));
}

TEST_F(DriverTest, OnTheMousePathFingersBecomeTheLeftButton) {
  // With the touch path off no touch lines may appear. The press takes frames 2 and 3, the tap 4
  // and 5, each as a left button down and up.
  Engine mouse_engine{EngineOptions{.touch_path = false}};
  std::istringstream in("load driver_test\nframes 1\npress b_plus\ntap 50 60\nget presses\n");
  std::ostringstream out, err;
  EXPECT_EQ(run_script(mouse_engine, in, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "presses = 1\n");
  EXPECT_EQ(seen(), (std::vector<std::string>{"2 mouse 0 down", "2 mouse 0 held", "3 mouse 0 up",
                                              "4 mouse 0 down", "4 mouse 0 held", "5 mouse 0 up"}));
}

TEST_F(DriverTest, SecondsRoundUpToWholeFrames) {
  // Seconds times 60, rounded up: 0.01 gives 0.6 and so 1 frame, 0.5001 gives 30.006 and so 31.
  // Exact values such as 0.1 must stay at 6 and not gain a frame.
  const std::pair<const char*, int64_t> cases[] = {{"0", 0}, {"0.01", 1}, {"0.1", 6}, {"1", 60}, {"0.5001", 31}};
  for (auto [t, frames] : cases) {
    Engine fresh{EngineOptions{}};
    std::istringstream in(std::string("load driver_test\nseconds ") + t + "\n");
    std::ostringstream out, err;
    ASSERT_EQ(run_script(fresh, in, out, err), 0) << err.str();
    EXPECT_EQ(fresh.frame_count(), frames) << t;
  }
}

TEST_F(DriverTest, SceneTimescaleCountSoundsAndLog) {
  // Reading sounds or log removes what was printed, so the repeated commands show nothing twice.
  // Without entries, sounds still prints its heading while log prints nothing.
  Result r = run("load driver_test\nframes 1\nsounds\nlog\n"
                 "press b_sound\npress b_sound\n"
                 "scene\ntimescale\ncount shooter_0\ncount tag:Player\ncount nobody\n"
                 "sounds\nsounds\nlog\nlog\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "sounds:\n"
            "scene = driver_test\n"
            "timescale = 1\n"
            "count shooter_0 = 2\n"
            "count tag:Player = 1\n"
            "count nobody = 0\n"
            "sounds: as_wow/wow as_wow/wow\n"
            "sounds:\n"
            "log: wow played\nlog: wow played\n");
}

TEST_F(DriverTest, ScreenshotGoesThroughTheHook) {
  std::string saved;
  // The path is the rest of the line, so a file name with a space arrives whole.
  DriverHooks ok{.screenshot = [&](const DrawList&, const std::string& path, std::string*) {
    saved = path;
    return true;
  }};
  EXPECT_EQ(run("load driver_test\nframes 1\nscreenshot out/first frame.png\n", ok).status, 0);
  EXPECT_EQ(saved, "out/first frame.png");

  DriverHooks failing{.screenshot = [](const DrawList&, const std::string&, std::string* err) {
    *err = "disk full";
    return false;
  }};
  // The scene loaded by the first run is still there, so the failure can only come from the hook.
  // Its text is put after the line number and file name.
  Result r = run("screenshot a.png\nscene\n", failing);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "line 1: screenshot a.png: disk full\n");
  // Run with default hooks, where the screenshot function is empty.
  r = run("screenshot a.png\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.err.starts_with("line 1: screenshot: this build has no SDL front end")) << r.err;
}

}  // namespace
}  // namespace dt
