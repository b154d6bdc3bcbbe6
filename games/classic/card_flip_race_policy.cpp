// The computer in the card flip race: taps cards of its own grid that do not show its
// colour yet, the opponent's first.
#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"
#include "games/classic/card_record.h"

namespace dt {
namespace {

class CardFlipRacePolicy : public Policy {
  void think(Computer& c) override {
    if (c.busy()) return;
    const std::string mine = "texture/card_flip" + std::to_string(c.player);
    const std::string theirs = "texture/card_flip" + std::to_string(1 - c.player);
    std::vector<GameObject*> neutral, taken;
    for (c_3_card* card : c.scene().active_components<c_3_card>()) {
      GameObject& o = card->object();
      GameObject* face = o.find_child("face");
      MeshRenderer* r = face ? face->get<MeshRenderer>() : nullptr;
      if (!r || !c.seen(o)) continue;
      const std::string& picture = r->material().picture;
      if (picture == mine) continue;
      (picture == theirs ? taken : neutral).push_back(&o);
    }
    std::vector<GameObject*>& pool = !taken.empty() && !c.slip(0.1f, 0.6f) ? taken : neutral.empty() ? taken : neutral;
    if (pool.empty()) return;
    GameObject* pick = pool[size_t(c.draw(0, int(pool.size())))];
    c.tap_on(*pick, c.pace() + (c.slip() ? c.reaction() : 0));
  }
};

}  // namespace

DT_REGISTER(register_policy<CardFlipRacePolicy>("4"));

}  // namespace dt
