// Game 21, last picture: a picture flips in and is turned 3, 5 and 7 times in three
// stages; each player then picks, among three buttons showing the picture in three
// orientations, the one it ended in. The first right pick wins the stage.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "frame/arcade_kit.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frame/arcade_controller.h"
#include "shell/c_text.h"

namespace dt {

namespace {
// The pictures are texture/21/0 to texture/21/4. A game shows three different ones, so this must
// not drop below 3, or the draw in E_play would never find an unused one.
constexpr int kPictures = 5;
constexpr float kPictureScale = 130;
// The index is also the pivot's index in t_rots, and kAxisLetters runs in the same order. The
// three must change together.
const Vec3 kAxes[3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};  // pivots 0, 1, 2: z, y, x
const char kAxisLetters[3] = {'z', 'y', 'x'};

// The angle (degrees, [0, 360)) of a turn about one axis.
float angle_about(Quat q, Vec3 axis) {
  // The dot product gives the sine of half the angle and w its cosine, so twice the arctangent is
  // the whole turn. This holds only when q turns about this unit axis alone. A turn of -90 gives s
  // = -0.71 and w = 0.71, hence -90, which wraps to 270.
  float s = q.x * axis.x + q.y * axis.y + q.z * axis.z;
  return wrap_degrees(2 * std::atan2(s, q.w) * 180 / std::numbers::pi_v<float>);
}
Vec3 on_axis(Vec3 axis, float deg) { return axis * deg; }  // Euler angles of a one-axis turn
}  // namespace

// Plays the three stages in E_play while presses arrive through F_press_button. The two meet in
// phase and in_correct: E_play opens a stage by setting both players to "play", a press changes
// phase, and the answer loop reads it on its next step to close the stage. The scene references
// must be filled before start() runs.
class c_21 : public Behaviour<c_21> {
 public:
  Ref<c_button_inGame> cbg;
  std::array<Ref<Text>, 2> te_score;
  std::array<int, 2> in_score{0, 0};
  std::array<int, 3> in_stage{3, 5, 7};
  float fl_score_scale_value = 4;
  // Per player: "ready" while the picture turns, "play" while an answer is taken, then "correct"
  // or "wrong". A press counts only in "play", so each player has one try per stage.
  std::array<std::string, 2> phase{"ready", "ready"};
  std::array<ObjectRef, 4> t_rots;
  ObjectRef g_image;
  // Filled by build_scene_21, one row per player; start() gathers them into buttons and ox so that
  // the other methods can index by player.
  std::array<Ref<Image>, 3> buttons0, buttons1;
  std::array<Ref<Image>, 3> ox0, ox1;
  std::array<ObjectRef, 2> t_times;
  std::array<std::array<Ref<Image>, 3>, 2> buttons;
  std::array<std::array<Ref<Image>, 3>, 2> ox;
  std::vector<int> l_images;
  int in_correct = -1;
  // This stage's turns in order, each as axis letter, "^" and signed degrees, such as "z^-90".
  std::vector<std::string> rotsave;

  void start() override {
    buttons = {buttons0, buttons1};
    ox = {ox0, ox1};
    // With -1 for the player the other two arguments are ignored and every mark is cleared.
    F_showhideox(-1, 1, "");
    cbg = find_arcade_controller(scene());
    std::vector<std::string> st = {"By observing to the end..", "Find the last picture!!", "START !"};
    if (is_korean(engine())) st = {"끝까지 관찰하여..", "마지막 그림을 찾아라!!", "시작 !"};
    start_sequence(*cbg, cbg->E_start_exp(st));
    start_sequence(*this, E_play());
  }

  void update() override {
    const std::string& typed = engine().input().typed();
    if (typed == "w") {
      engine().log().info(std::to_string(in_correct));
    } else if (typed == "e") {
      for (int i = 0; i < 50; ++i) engine().log().info(std::to_string(engine().random().range(0, 3)));
    } else if (typed == "r") {
      for (auto& r : t_rots)
        if (auto* mr = r->get<MeshRenderer>()) mr->material() = resources::material("mesh/Materials/color_alpha");
    }
    settle_score_pulse(te_score, fl_score_scale_value, engine().delta_time());
  }

  // st is player and button joined by a dash: "1-2" is player 1, button 2. Text that does not
  // parse and a second try in the same stage are dropped.
  void F_press_button(const std::string& st) {
    if (cbg->phase != "play") return;
    auto press = parse_player_choice(st, 3);
    if (!press || phase[press->player] != "play") return;
    const int p = press->player, n = press->choice;
    if (n != in_correct) {
      cbg->F_sound("error");
      F_showhideox(p, n, "x");
      // The other player's phase is left alone, so they can still win the stage.
      phase[p] = "wrong";
      return;
    }
    cbg->F_sound("fx_end");
    F_showhideox(p, n, "o");
    phase[p] = "correct";
    // Shuts the other player out at once, so only one can score in a stage even before E_play
    // notices the answer.
    phase[1 - p] = "wrong";
    in_score[p] += 1;
    te_score[p]->text = std::to_string(in_score[p]);
    te_score[p]->object().set_local_scale({5, 5, 5});
    // The loser's whole row is crossed, the right button included.
    for (int i = 0; i < 3; ++i) F_showhideox(1 - p, i, "x");
  }

  void F_showhideox(int p, int n, const std::string& nm) {
    if (p == -1) {
      for (auto& row : ox)
        for (auto& m : row) m->picture = "texture/alpha0";
      return;
    }
    ox[p][n]->picture = "texture/" + nm;
  }

 private:
  // Replaces the pivot's whole local rotation, which loses nothing because these pivots turn about
  // one axis each.
  void set_turn(int d, float deg) { t_rots[d]->set_local_euler(on_axis(kAxes[d], deg)); }

  Sequence E_play() {
    while (cbg->phase.empty()) co_await seconds(0.01);
    // Phones turn in coarse steps; the desktop builds in fine ones (one step per frame).
    const bool phone = engine().input().is_touch_path();
    // Degrees per step, raised after each stage: 0.2, 0.3, 0.4 on the desktop and 2, 3, 4 on a
    // phone. A half turn at 0.2 takes 900 steps, at 2 only 90.
    float turn_step = phone ? 2.0f : 0.2f;
    const double step_time = phone ? 0.001 : 0.0001;
    Random& rnd = engine().random();
    for (int i = 0; i < 3; ++i) {
      phase = {"ready", "ready"};
      rotsave.clear();
      int k;
      do k = rnd.range(0, kPictures);
      while (std::find(l_images.begin(), l_images.end(), k) != l_images.end());
      l_images.push_back(k);
      const std::string path = "texture/21/" + std::to_string(k);
      g_image->get<MeshRenderer>()->material().picture = path;
      for (auto& row : buttons)
        for (auto& b : row) b->picture = path;
      // 135 degrees is past edge-on, so the picture starts turned away and swings through 90 to
      // face front at 0.
      t_rots[3]->set_local_euler({0, 135, 0});
      co_await seconds(2);

      cbg->F_sound("cardopen");
      float y = 135;
      do {
        t_rots[3]->set_local_euler({0, y, 0});
        co_await seconds(step_time);
        y -= turn_step;
      } while (y > 0);
      // The loop leaves before it shows 0: in steps of 2 it last shows 1, then y falls to -1. This
      // sets the exact end.
      t_rots[3]->set_local_euler({0, 0, 0});

      for (int n = 0; n < in_stage[i]; ++n) {
        cbg->F_sound("cam_shutter");
        int d = rnd.range(0, 3);
        // Half turns about x and y, quarter turns about z, either way round. So the picture comes
        // to rest flat to the viewer and not edge-on.
        float a = 180;
        if (rnd.range(0, 2) == 0) a = -a;
        if (d == 0) a /= 2;
        float v = angle_about(t_rots[d]->local_rotation(), kAxes[d]);
        // Not wrapped, so that the direction of the turn is kept: from 270 a turn of +90 runs up
        // to 360, and from 0 a turn of -180 runs down to -180. The next reading is wrapped again
        // by angle_about.
        const float target = v + a;
        if (v < target) {
          while (target > v) {
            set_turn(d, v);
            co_await seconds(step_time);
            v += turn_step;
          }
        } else {
          while (target < v) {
            set_turn(d, v);
            co_await seconds(step_time);
            v -= turn_step;
          }
        }
        // The steps need not meet the target. Without this the error would carry into the pivot's
        // next turn, and the picture would drift from the angles in rotsave.
        set_turn(d, target);
        rotsave.push_back(std::string(1, kAxisLetters[d]) + "^" + std::to_string(int(a)));
      }

      // The picture as the turns left it, rebuilt from the recorded angles.
      // Held as a handle: it has to outlive the answer window's waits.
      ObjectRef copy = scene().instantiate(*g_image, g_image->position(), Quat::identity());
      copy->set_local_scale({kPictureScale, kPictureScale, kPictureScale});
      copy->set_rotation(Quat::identity());
      Vec3 e = copy->euler();
      // Each pivot has its own axis, so only the sum per axis counts, not the order: "z^90",
      // "x^180", "z^90" give x 180 and z 180. The number starts at index 2, after the letter and
      // "^".
      for (const std::string& r : rotsave) {
        float deg = std::stof(r.substr(2));
        if (r[0] == 'x') e.x += deg;
        if (r[0] == 'y') e.y += deg;
        if (r[0] == 'z') e.z += deg;
      }
      copy->set_euler(e);

      // Nothing is awaited between here and the time bar's first step, so in_correct and the
      // buttons are set in the same step that opens the answers.
      phase = {"play", "play"};
      in_correct = rnd.range(0, 3);
      const Vec3 shown = copy->euler();
      for (auto& row : buttons)
        for (auto& b : row) b->object().set_local_euler(shown);
      // Two decoys, each one extra turn away: a random axis, then the next in x, y, z.
      int decoys[2], nd = 0;
      for (int b = 0; b < 3; ++b)
        if (b != in_correct) decoys[nd++] = b;
      // This numbering runs the other way from kAxes, where 0 is z.
      int axis = rnd.range(0, 3);  // 0 x, 1 y, 2 z
      for (int j = 0; j < 2; ++j) {
        const int ax = (axis + j) % 3;
        // As in the turns above, z gets a quarter turn. With axis 1 the first decoy is y +180 and
        // the second z -90; two different axes keep the decoys apart from each other too.
        float turn = (j == 0 ? 180.0f : -180.0f) * (ax == 2 ? 0.5f : 1.0f);
        Vec3 de = shown;
        (ax == 0 ? de.x : ax == 1 ? de.y : de.z) += turn;
        for (auto& row : buttons) row[decoys[j]]->object().set_local_euler(de);
      }

      float bar = 1;
      for (;;) {
        for (auto& t : t_times) t->set_local_scale({bar, 1, 1});
        if (phase[0] == "correct" || phase[1] == "correct" || (phase[0] == "wrong" && phase[1] == "wrong")) {
          // Hides the turned picture under pivot 0; the separate copy stays in view for the three
          // seconds.
          t_rots[0]->set_active(false);
          co_await seconds(3);
          break;
        }
        co_await seconds(0.005);
        // The bar lasts about a thousand steps. When it runs out the stage ends at once, with no
        // pause and no point.
        bar -= 0.001f;
        if (!(bar > 0)) break;
      }

      if (copy) copy->destroy();
      F_showhideox(-1, 1, "");
      for (int d = 0; d < 3; ++d) t_rots[d]->set_local_rotation(Quat::identity());
      for (auto& row : buttons)
        for (auto& b : row) b->object().set_local_rotation(Quat::identity());
      // An answered stage left this pivot hidden, and the next stage needs it again.
      t_rots[0]->set_active(true);
      for (auto& r : t_rots) r->set_local_rotation(Quat::identity());
      for (auto& t : t_times) t->set_local_scale({1, 1, 1});
      turn_step += phone ? 1.0f : 0.1f;
    }
    cbg->phase = "end";
    cbg->F_result(in_score);
  }
};

namespace {

void build_scene_21(Scene& s) {
  ArcadeKit kit = build_arcade_kit(s, {.cam_pos = {0, -48, -390}, .cam_euler = {0, 0, 0}, .field_offset = 0,
                                       .fov = 40, .background = {0.32f, 0.42f, 0.55f, 1}});
  // The easel behind the picture, far enough back that a turning picture never cuts it.
  GameObject& easel = s.create("easel");
  easel.set_position({0, 0, 110});
  auto& er = easel.add<MeshRenderer>();
  er.size = {250, 250, 1};
  er.material() = Material{.name = "21_easel", .picture = "texture/21_easel"};

  // Pivots: 3 flips the picture in; inside it 1 (y), 2 (x), 0 (z) carry the picture, so
  // that the picture's rotation is exactly the Euler angles the turns add up to.
  const char* names[4] = {"rot0", "rot1", "rot2", "rot3"};
  std::array<GameObject*, 4> rot{};
  rot[3] = &s.create(names[3]);
  rot[3]->set_local_euler({0, 90, 0});  // edge-on until the first stage
  rot[1] = &s.create(names[1], rot[3]);
  rot[2] = &s.create(names[2], rot[1]);
  rot[0] = &s.create(names[0], rot[2]);
  for (GameObject* r : rot) r->add<MeshRenderer>().visible = false;
  GameObject& image = s.create("g_image", rot[0]);
  image.set_local_scale({kPictureScale, kPictureScale, kPictureScale});
  image.add<MeshRenderer>().material() = Material{.name = "21_picture", .picture = "texture/21/0"};

  GameObject& host = s.create("game21");
  auto& game = host.add<c_21>();
  Ref<c_21> ref(&game);
  // The nesting is 3, 1, 2, 0, but the pivots are stored by number so that t_rots[d] matches
  // kAxes[d].
  for (int i = 0; i < 4; ++i) game.t_rots[i] = rot[i];
  game.g_image = &image;
  for (int p = 0; p < 2; ++p) {
    GameObject* panel = kit.panels[p];
    game.t_times[p] = &add_arcade_time_bar(s, panel, "t_time" + std::to_string(p));
    game.te_score[p] = add_arcade_score(s, panel, p, "t_score" + std::to_string(p)).get<Text>();
    auto& bs = p == 0 ? game.buttons0 : game.buttons1;
    auto& ms = p == 0 ? game.ox0 : game.ox1;
    for (int n = 0; n < 3; ++n) {
      const std::string arg = std::to_string(p) + "-" + std::to_string(n);
      // Centres at x 130, 360 and 590. The frame is 200 wide and the button 180, which leaves 10
      // units of the player's colour on each side.
      const Vec2 pos{float(130 + 230 * n), 122};
      add_image(s, {.name = "frame" + std::to_string(p) + std::to_string(n), .parent = panel, .pos = pos,
                    .size = {200, 200}, .picture = "texture/white", .color = kPlayerColour[p],
                    .raycast_target = false});
      GameObject& b = add_button(s, {.name = "b_answer" + std::to_string(p) + std::to_string(n), .parent = panel,
                                     .pos = pos, .size = {180, 180}, .picture = "texture/21_card",
                                     .on_press = calls(ref, &c_21::F_press_button, arg)});
      bs[n] = b.get<Image>();
      ms[n] = add_image(s, {.name = "ox" + std::to_string(p) + std::to_string(n), .parent = panel, .pos = pos,
                            .size = {150, 150}, .picture = "texture/alpha0", .raycast_target = false})
                  .get<Image>();
    }
  }
}

}  // namespace

DT_REGISTER(resources::register_scene("21", build_scene_21));

}  // namespace dt
