// The settings store kept under one key of a key-value store (the browser's local storage),
// through the same Settings interface as the file store.
#include "platform/key_value_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace dt {
namespace {

constexpr const char* kKey = "dueltable.settings";

// A store in memory; with `full` set it refuses every write, as a browser's local storage
// does when its quota is used up.
struct MapStore : KeyValueStore {
  std::map<std::string, std::string> values;
  bool full = false;
  int puts = 0;
  std::optional<std::string> get(const std::string& key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool put(const std::string& key, const std::string& value, std::string& error) override {
    if (full) {
      error = "QuotaExceededError";
      return false;
    }
    ++puts;
    values[key] = value;
    return true;
  }
  void remove(const std::string& key) override { values.erase(key); }
};

class KeyValueSettingsTest : public ::testing::Test {
 protected:
  Settings loaded() {
    Settings s(std::make_unique<KeyValueSettings>(store, kKey),
               [this](const std::string& line) { warnings.push_back(line); });
    s.load();
    return s;
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : store->values) out.push_back(k);
    return out;
  }

  std::shared_ptr<MapStore> store = std::make_shared<MapStore>();
  std::vector<std::string> warnings;
};

TEST_F(KeyValueSettingsTest, RoundTripKeepsTheFileTextUnderOneKey) {
  EXPECT_EQ(loaded().kind("heart"), Settings::Kind::absent);  // nothing stored: a first start
  {
    Settings s = loaded();
    s.set_int("heart", 5);
    s.set_text("lang", "한국어");
    ASSERT_TRUE(s.save());
    EXPECT_EQ(store->values.at(kKey), s.serialize());
  }
  Settings again = loaded();
  EXPECT_EQ(again.get_int("heart"), 5);
  EXPECT_EQ(again.get_text("lang"), "한국어");
  again.set_int("heart", 5);  // the same value: nothing to write
  ASSERT_TRUE(again.save());
  EXPECT_EQ(store->puts, 1);
  EXPECT_TRUE(warnings.empty());

  // The engine writes it at the end of a frame that changed something, not before.
  EngineOptions o;
  o.settings_backend = [this] { return std::make_unique<KeyValueSettings>(store, kKey); };
  Engine engine(o);
  EXPECT_EQ(engine.settings().get_int("heart"), 5);
  engine.settings().set_int("heart", 4);
  EXPECT_EQ(store->puts, 1);
  engine.step_frame({});
  EXPECT_EQ(store->puts, 2);
  EXPECT_NE(store->values.at(kKey).find("int heart 4"), std::string::npos);
}

TEST_F(KeyValueSettingsTest, DamagedTextIsSetAsideUnderAnotherKeyWithOneWarning) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not settings", "{\"heart\": 5}"},
      {"cut short", "# dueltable settings 1\n# entries 2\nint a 1\n"},
      {"duplicate key", "# dueltable settings 1\nint a 1\nint a 3\n"},
      {"too large", "# dueltable settings 1\n" + std::string(5 << 20, '#')},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    store->values = {{kKey, text}, {"other", "kept"}};
    warnings.clear();

    Settings s = loaded();
    EXPECT_EQ(s.kind("a"), Settings::Kind::absent);
    ASSERT_EQ(keys().size(), 2u);
    EXPECT_FALSE(store->values.contains(kKey));
    const std::string aside = keys()[0];
    EXPECT_EQ(aside.rfind("dueltable.settings.damaged-", 0), 0u) << aside;
    EXPECT_EQ(store->values.at(aside), text);
    EXPECT_EQ(store->values.at("other"), "kept");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(kKey), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside), std::string::npos) << warnings[0];

    s.set_int("a", 2);
    ASSERT_TRUE(s.save());
    EXPECT_EQ(loaded().get_int("a"), 2);
  }
}

TEST_F(KeyValueSettingsTest, DamagedTwiceKeepsBothCopies) {
  store->values[kKey] = "first";
  loaded();
  store->values[kKey] = "second";
  loaded();
  EXPECT_EQ(keys().size(), 2u);
  for (const auto& [k, v] : store->values) EXPECT_NE(k, kKey);
}

// A full store: the damaged text that could not be moved aside is never overwritten, a
// failed write warns once and the values wait in memory for a later save.
TEST_F(KeyValueSettingsTest, FullStoreNeverOverwritesTheDamagedTextAndRetries) {
  store->values[kKey] = "damaged";
  store->full = true;
  Settings s = loaded();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("could not be moved aside (QuotaExceededError)"), std::string::npos) << warnings[0];

  s.set_int("heart", 3);
  EXPECT_FALSE(s.save());
  EXPECT_FALSE(s.save());
  EXPECT_EQ(warnings.size(), 2u) << "one warning per failure streak";
  EXPECT_EQ(store->values.at(kKey), "damaged");
  EXPECT_TRUE(s.is_dirty());

  store->full = false;
  ASSERT_TRUE(s.save());
  EXPECT_EQ(keys().size(), 2u) << "the damaged text moved aside first";
  EXPECT_EQ(loaded().get_int("heart"), 3);
}

}  // namespace
}  // namespace dt
