// The computer in card matching: turns two cards of its own set at a time and remembers
// every face it has seen turned up for a moment (by either player: a card turns in both
// sets), so a known pair is taken at once. It reads a card's picture only while its face
// shows.
#include <map>

#include "engine/scene.h"
#include "engine/world.h"
#include "frame/computer.h"
#include "games/classic/card_record.h"

namespace dt {
namespace {

class CardMatchingPolicy : public Policy {
  std::map<int, std::string> seen_;  // place -> picture seen there
  std::map<int, int> looked_;        // place -> frames its face has shown in a row
  int first_ = -1, second_ = -1;     // the places of the turn in progress
  int64_t since_ = 0;

  // The cards of this player's set by place, as the table shows them.
  struct Card {
    GameObject* object;
    bool face_up;
    std::string picture;  // only when face up
  };
  std::map<int, Card> look(Computer& c) {
    std::map<int, Card> out;
    for (c_3_card* rec : c.scene().active_components<c_3_card>()) {
      GameObject& o = rec->object();
      if (o.is_destroyed() || !c.seen(o)) continue;
      GameObject* face = o.find_child("body/face");
      bool up = face && face->active_in_hierarchy();
      std::string picture;
      if (up)
        if (MeshRenderer* r = face->get<MeshRenderer>()) picture = r->material().picture;
      // The card's place is its name "set,place".
      size_t comma = o.name.find(',');
      if (comma == std::string::npos) continue;
      out[std::stoi(o.name.substr(comma + 1))] = {&o, up, picture};
    }
    return out;
  }

  int known_partner(int place, const std::string& picture) const {
    for (auto& [p, pic] : seen_)
      if (p != place && pic == picture) return p;
    return -1;
  }

  void think(Computer& c) override {
    std::map<int, Card> cards = look(c);
    for (auto it = seen_.begin(); it != seen_.end();)
      it = cards.count(it->first) ? std::next(it) : seen_.erase(it);
    // A face is taken in once it has shown for a moment (the flash of the deal is too short).
    for (auto& [place, card] : cards) {
      int& frames = looked_[place];
      frames = card.face_up ? frames + 1 : 0;
      if (frames >= (c.hard() ? 10 : 16)) seen_[place] = card.picture;
    }
    if (c.busy()) return;
    auto face_down = [&](int place) { return place >= 0 && cards.count(place) && !cards[place].face_up; };
    auto turn = [&](int place) {
      if (c.forgets()) seen_.erase(place);
      c.tap_on(*cards[place].object, c.reaction());
      since_ = c.now();
    };
    auto unknown = [&]() {
      std::vector<int> out;
      for (auto& [place, card] : cards)
        if (!card.face_up && !seen_.count(place)) out.push_back(place);
      if (out.empty())
        for (auto& [place, card] : cards)
          if (!card.face_up) out.push_back(place);
      return out.empty() ? -1 : out[size_t(c.draw(0, int(out.size())))];
    };
    if (first_ >= 0 && second_ < 0) {
      // The first card is up (or it was taken from under the finger): pick its partner.
      if (!cards.count(first_)) {
        first_ = -1;
        return;
      }
      if (!cards[first_].face_up) {
        if (c.now() - since_ > 90) first_ = -1;  // the turn did not take
        return;
      }
      int partner = known_partner(first_, cards[first_].picture);
      second_ = face_down(partner) && !c.slip(0.02f, 0.2f) ? partner : unknown();
      if (second_ < 0 || second_ == first_) {
        second_ = -1;
        return;
      }
      turn(second_);
      return;
    }
    if (second_ >= 0) {
      // Wait for the judgement: both gone or both face down again.
      bool settled = (!cards.count(first_) || !cards[first_].face_up) && (!cards.count(second_) || !cards[second_].face_up);
      if (!settled && c.now() - since_ < 180) return;
      first_ = second_ = -1;
      c.wait(c.draw(3, 10));
      return;
    }
    // A new turn: a known pair if there is one, else a card not seen yet.
    for (auto& [place, picture] : seen_) {
      int partner = known_partner(place, picture);
      if (face_down(place) && face_down(partner)) {
        first_ = place;
        turn(place);
        return;
      }
    }
    first_ = unknown();
    if (first_ >= 0) turn(first_);
  }
};

}  // namespace

DT_REGISTER(register_policy<CardMatchingPolicy>("3"));

}  // namespace dt
