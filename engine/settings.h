// The settings store: small named values (32-bit integers and UTF-8 texts) kept across runs.
//
// The store owns its values in memory; the file is only a copy of them. load() reads the file
// once at start (a missing file is a first start); set_*() and remove() change memory only and
// mark the store dirty; save() writes the whole store when it is dirty, atomically (a temporary
// file in the same folder, flushed and fsynced, renamed over the old one, then the folder is
// fsynced), so a process killed at any moment leaves the old file or the new one, never a mix.
// The folder is created if missing.
//
// Trouble never throws and never loses values:
// - A damaged or unreadable file is renamed aside ("settings.txt.damaged-YYYYMMDD-HHMMSS"),
//   one warning names both files, and the store starts empty (every key reads its default).
// - A failed write warns once (what failed and why) and keeps the values in memory, still
//   dirty, so a later save() retries; the next failure after a success warns again.
//
// File format (human-readable, one entry per line, sorted by key so diffs stay stable):
//   # dueltable settings 1
//   int heart 5
//   text lang "한국어"
//   text "key with space" "say \"hi\"\n"
// Keys made only of letters, digits and _ . : / + - are written bare, others quoted. Inside
// quotes: \" \\ \n \t, and \xNN for other control bytes; every other byte (UTF-8 included)
// is written as it is. Blank lines and later '#' lines are ignored when reading.
//
// Where there are no files of our own (the browser), the same text lives in a
// SettingsBackend instead, with the same rules: read whole at load, written whole by save(),
// a damaged text set aside under another name with one warning.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dt {

// A place for the settings text other than a file (a key of the browser's local storage).
class SettingsBackend {
 public:
  virtual ~SettingsBackend() = default;
  // What the warnings call it ("local storage key \"dueltable.settings\"").
  virtual std::string name() const = 0;
  // The stored text, or nullopt when nothing is stored (a first start).
  virtual std::optional<std::string> read() = 0;
  // Stores `text` whole; false and a reason in `error` when that failed.
  virtual bool write(const std::string& text, std::string& error) = 0;
  // Moves the stored text aside under a new name and returns what the warnings call that
  // place; nullopt and a reason in `error` when it could not.
  virtual std::optional<std::string> set_aside(std::string& error) = 0;
};

class Settings {
 public:
  // Receives one line per problem. Without a sink, warnings go to stderr.
  using WarningSink = std::function<void(const std::string&)>;

  Settings() = default;  // memory only, never writes
  explicit Settings(std::filesystem::path file, WarningSink warn = {});
  explicit Settings(std::unique_ptr<SettingsBackend> backend, WarningSink warn = {});

  // Replaces the values in memory with the file's; leaves the store clean.
  // Missing file = first start, no warning. Does nothing for a memory-only store.
  void load();

  enum class Kind { absent, integer, text };
  Kind kind(std::string_view key) const;
  // Declares the kind a key always holds (at start-up, before any store loads): a file that
  // holds it as the other kind ("text heart \"5\"") is damaged, as a file with bad syntax.
  static void declare_kind(std::string key, Kind kind);
  int get_int(std::string_view key) const;           // absent or text -> 0
  std::string get_text(std::string_view key) const;  // absent or int -> ""

  // Setting the value a key already holds (same kind) does not make the store dirty.
  void set_int(std::string_view key, int value);
  void set_text(std::string_view key, std::string value);
  void remove(std::string_view key);

  bool is_dirty() const { return dirty_; }

  // A scratch session (the menu's demo): from begin_scratch() on, changes stay in memory
  // and save() writes nothing; end_scratch() puts back the values and the dirty flag of
  // the moment it began. Nesting is not counted: a second begin does nothing.
  void begin_scratch();
  void end_scratch();
  bool in_scratch() const { return scratch_.has_value(); }

  // Writes if dirty. Returns false (and warns once per failure streak) when writing failed;
  // the values stay in memory and dirty. Not dirty, or memory only: does nothing, true.
  bool save();

  const std::filesystem::path& file() const { return file_; }

  // A seam under save() for fault tests: the nth (1-based, counted from this call) file
  // operation of one kind fails with `error`, once or from then on. The kinds are the
  // steps of a save: writing the temporary file, syncing it, flushing it (its close),
  // renaming it over the file, syncing the folder.
  enum class FileOp { write, flush, fsync, rename, folder_sync };
  void inject_fault(FileOp op, int nth, bool from_then_on, int error);
  void clear_faults() { fault_.reset(); }

  // $XDG_DATA_HOME/dueltable, else $HOME/.local/share/dueltable (home from the user
  // database when $HOME is unset; "dueltable" in the current folder when there is no home).
  static std::filesystem::path default_directory();

  // The file's text for the current values (what save() writes).
  std::string serialize() const;

 private:
  using Value = std::variant<int, std::string>;

  void warn(const std::string& line) const;
  void set_aside(const std::string& why);
  void take_text(std::string_view text);
  bool write_file(std::string& error);
  // 0, or the error an injected fault makes this operation fail with.
  int injected(FileOp op);

  struct Fault {
    FileOp op;
    int nth;
    bool from_then_on;
    int error;
    int seen = 0;
  };
  bool write_backend(std::string& error);
  std::string place() const { return backend_ ? backend_->name() : file_.string(); }

  std::filesystem::path file_;
  std::unique_ptr<SettingsBackend> backend_;
  WarningSink warn_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  struct Scratch {
    std::map<std::string, Value, std::less<>> values;
    bool dirty;
  };
  std::optional<Scratch> scratch_;
  bool save_warned_ = false;     // a warning went out in the current failure streak
  bool keep_damaged_ = false;    // a damaged file could not be moved aside: never overwrite it
  std::optional<Fault> fault_;
};

}  // namespace dt
