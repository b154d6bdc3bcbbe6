/*
 * Moves a damaged settings text to a timestamped key beside its own, so that it is kept while the
 * main key becomes free.
 */
#include "platform/key_value_settings.h"

#include <ctime>

namespace dt {

std::string KeyValueSettings::name() const { return "local storage key \"" + key_ + "\""; }

std::optional<std::string> KeyValueSettings::set_aside(std::string& error) {
  const std::optional<std::string> damaged = store_->get(key_);
  if (!damaged) return "nowhere (it was gone)";
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = key_ + ".damaged-" + stamp;
  std::string aside = base;
  for (int n = 2; store_->get(aside); ++n) aside = base + "-" + std::to_string(n);
  // A refused write returns before the remove, so the text is still under its own key.
  if (!store_->put(aside, *damaged, error)) return std::nullopt;
  store_->remove(key_);
  return "key \"" + aside + "\"";
}

}  // namespace dt
