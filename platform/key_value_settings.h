// The settings text kept under one key of a key-value store (the browser's local storage)
// instead of a file: the whole text under `key`, a damaged text moved to
// "KEY.damaged-YYYYMMDD-HHMMSS" (with -2, -3... when taken) and the key removed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/settings.h"

namespace dt {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  // False and a reason in `error` when the store refused (full, or switched off).
  virtual bool put(const std::string& key, const std::string& value, std::string& error) = 0;
  virtual void remove(const std::string& key) = 0;
};

class KeyValueSettings : public SettingsBackend {
 public:
  KeyValueSettings(std::shared_ptr<KeyValueStore> store, std::string key)
      : store_(std::move(store)), key_(std::move(key)) {}

  std::string name() const override;
  std::optional<std::string> read() override { return store_->get(key_); }
  bool write(const std::string& text, std::string& error) override { return store_->put(key_, text, error); }
  std::optional<std::string> set_aside(std::string& error) override;

 private:
  std::shared_ptr<KeyValueStore> store_;
  std::string key_;
};

}  // namespace dt
