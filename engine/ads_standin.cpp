// Placeholder stand-in: initialises, but every show fails (no advertisement screen yet).
#include "engine/ads.h"

namespace dt {
namespace {
class FailingAds : public AdService {
 public:
  void initialize(const std::string&, bool) override { initialized_ = true; }
  bool is_initialized() const override { return initialized_; }
  void set_listener(AdListener l) override { listener_ = std::move(l); }
  bool is_showing() const override { return false; }
  void show(const AdShowOptions& o) override {
    if (listener_.on_finished) listener_.on_finished(o.placement, AdResult::failed);
  }

 private:
  bool initialized_ = false;
  AdListener listener_;
};
}  // namespace

std::unique_ptr<AdService> make_stand_in_ads() { return std::make_unique<FailingAds>(); }
}  // namespace dt
