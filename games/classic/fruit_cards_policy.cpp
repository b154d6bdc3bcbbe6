// The computer in fruit cards: remembers where each fruit lay while the cards showed (and
// whatever turns up later), and when a target fruit shows turns the card it remembers for
// it, or a card it has not seen. An easy computer forgets more.
#include <map>

#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"
#include "games/classic/fruit_art.h"

namespace dt {
namespace {

const std::string* face_picture(GameObject& o) {
  GameObject* face = o.find_child(fruit_art::kFace);
  MeshRenderer* r = face ? face->get<MeshRenderer>() : o.get<MeshRenderer>();
  return r && !r->materials.empty() ? &r->material().picture : nullptr;
}

class FruitCardsPolicy : public Policy {
  std::map<int, std::string> seen_;  // card number -> fruit seen there
  std::string answered_;             // the target last answered

  void think(Computer& c) override {
    std::string me = std::to_string(c.player) + ",";
    std::map<int, GameObject*> cards;
    for (auto& obj : c.scene().objects()) {
      GameObject& o = *obj;
      if (o.is_destroyed() || !o.active_in_hierarchy() || !o.name.starts_with(me) || !c.seen(o)) continue;
      int n = std::stoi(o.name.substr(me.size()));
      cards[n] = &o;
      if (const std::string* pic = face_picture(o); pic && pic->starts_with("texture/fruit")) seen_[n] = *pic;
    }
    for (auto it = seen_.begin(); it != seen_.end();) it = cards.count(it->first) ? std::next(it) : seen_.erase(it);
    GameObject* rule = c.scene().find("g_rule" + std::to_string(c.player));
    const std::string* target = rule && rule->active_in_hierarchy() ? face_picture(*rule) : nullptr;
    if (!target || !target->starts_with("texture/fruit") || *target == answered_ || c.busy()) return;
    answered_ = *target;
    int pick = -1;
    for (auto& [n, fruit] : seen_)
      if (fruit == *target && !c.forgets()) pick = n;
    if (pick < 0) {
      std::vector<int> unseen;
      for (auto& [n, card] : cards)
        if (!seen_.count(n)) unseen.push_back(n);
      if (unseen.empty()) return;
      pick = unseen[size_t(c.draw(0, int(unseen.size())))];
    }
    c.tap_on(*cards[pick], c.reaction() + (c.hard() ? c.draw(5, 15) : c.draw(20, 50)));
  }
};

}  // namespace

DT_REGISTER(register_policy<FruitCardsPolicy>("8"));

}  // namespace dt
