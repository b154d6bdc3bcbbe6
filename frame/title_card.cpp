/*
 * Shows a picture-and-name card on both panels for a scene whose whole name is a game number, then
 * fades it out. add_title_cards builds the cards and gives each its own copy of the callback;
 * after that each card's update works alone, polling the callback, fading its images and texts
 * together and finally destroying its own object. place_title_cards finds the cards by name, so it
 * has an effect only while they exist.
 */
#include "frame/title_card.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/engine.h"
#include "engine/ui.h"
#include "shell/c_text.h"
#include "shell/game_catalog.h"

namespace dt {
namespace {

constexpr float kFadeSeconds = 0.4f;

const GameInfo* game_of(const Scene& scene) {
  int k = -1;
  const std::string& n = scene.name();
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), k);
  // The number must take up the whole name: "7" passes, while "7b" stops at the b and gives null.
  if (ec != std::errc() || end != n.data() + n.size()) return nullptr;
  return game_info(k);
}

}  // namespace

void c_title_card::update() {
  if (explaining && explaining()) return;
  float dt = engine().delta_time();
  if (dt <= 0) return;
  std::vector<Color*> colours;
  for (Image* i : object().get_all_in_children<Image>()) colours.push_back(&i->color);
  for (Text* t : object().get_all_in_children<Text>()) colours.push_back(&t->color);
  // Taken once, on the first fading frame, so later frames scale the original alphas and not the
  // already faded ones.
  if (base_alpha_.empty())
    for (Color* c : colours) base_alpha_.push_back(c->a);
  fade_ -= dt / kFadeSeconds;
  // base_alpha_ pairs with colours by index, so a child added or removed during the fade ends the
  // card at once.
  if (fade_ <= 0 || colours.size() != base_alpha_.size()) {
    object().destroy();
    return;
  }
  // With 0.1 s of fading done, fade_ is 0.75 and the panel's alpha of 0.94 becomes 0.705.
  for (size_t i = 0; i < colours.size(); ++i) colours[i]->a = base_alpha_[i] * fade_;
}

void add_title_cards(Scene& scene, Vec2 at, std::function<bool()> explaining, float scale) {
  const GameInfo* game = game_of(scene);
  if (!game) return;
  // game_of has already read the whole name as an int, so stoi can't throw here.
  const int index = std::stoi(scene.name());
  const bool korean = is_korean(scene.engine());
  for (int p = 0; p < 2; ++p) {
    GameObject& canvas = add_canvas(scene, {.name = "canvas_title" + std::to_string(p),
                                            .panel = p == 0 ? Panel::lower : Panel::upper, .order = 15});
    GameObject& card = add_image(scene, {.name = "i_title_card" + std::to_string(p), .parent = &canvas, .pos = at,
                                         .size = {420, 250}, .picture = "texture/ui_panel",
                                         .color = {0.1f, 0.12f, 0.22f, 0.94f}, .raycast_target = false});
    add_image(scene, {.name = "i_title_picture", .parent = &card, .pos = {0, 30}, .size = {130, 130},
                      .picture = tile_picture(index), .raycast_target = false});
    add_text(scene, {.name = "t_title_name", .parent = &card, .pos = {0, -78}, .size = {400, 60},
                     .text = std::string(korean ? game->name_kor : game->name_eng), .font_size = 40,
                     .color = {1, 0.93f, 0.7f, 1}});
    card.set_local_scale({scale, scale, 1});
    card.add<c_title_card>().explaining = explaining;
  }
}

void place_title_cards(Scene& scene, Vec2 at, float scale) {
  for (int p = 0; p < 2; ++p) {
    GameObject* card = scene.find("i_title_card" + std::to_string(p));
    if (!card) continue;
    card->set_local_position({at.x, at.y, 0});
    card->set_local_scale({scale, scale, 1});
  }
}

}  // namespace dt
