/*
 * Turns a map of named ints and texts into a line-based text and back, and moves that text to and
 * from a file or a backend. Loading runs from read_whole_file() or the backend's read() through
 * take_text(), which parses into a local map, checks the declared kinds and only then replaces the
 * values; trouble on the way goes to set_aside(). Saving runs from save() to write_backend() or
 * write_file(), both of which write the result of serialize(). Three flags tie the two paths
 * together: dirty_ says whether a save has work to do, keep_damaged_ makes it move the damaged
 * original away first, and save_warned_ limits the warnings.
 */
#include "engine/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

namespace dt {

namespace {

// LineReader::integer() parses straight into an int, so the width of int decides which numbers
// count as out of range.
static_assert(sizeof(int) == 4, "settings store 32-bit integers in int");

constexpr std::string_view kHeader = "# dueltable settings 1";
// The second line counts the entries ("# entries N"), so a file cut short is found out;
// it is a comment, so readers that do not know it still read the file. Files without it
// (written before it existed) are read as they are.
constexpr std::string_view kCountPrefix = "# entries ";
// A settings file is a few hundred bytes; anything past this is not ours.
constexpr size_t kMaxFileBytes = 4 << 20;

std::string errno_text(int err) { return std::strerror(err); }

// ---- Writing ------------------------------------------------------------------------------

bool is_bare_char(char c) {
  // Spelled out as ASCII ranges so that the locale has no say and bytes of UTF-8 sequences do not
  // pass; a key with such bytes gets quoted.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '.' || c == ':' || c == '/' || c == '+' || c == '-';
}

bool is_bare(std::string_view key) {
  // An empty key has to be written as "" because a bare one would leave no token between the kind
  // and the value.
  if (key.empty()) return false;
  for (char c : key)
    if (!is_bare_char(c)) return false;
  return true;
}

// The inverse of LineReader::quoted(). Line breaks must be escaped here because parse() cuts the
// text at each '\n' before it looks at quotes.
void append_quoted(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    // Where char is signed, UTF-8 bytes are negative and would pass the c < 0x20 test below; as
    // unsigned values they are 0x80 or more and are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          // Two digits without exception, as the reader expects: byte 0x1b gives kHex[1] and
          // kHex[11], so \x1b.
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;  // printable ASCII and every byte of UTF-8 as it is
        }
    }
  }
  out += '"';
}

void append_key(std::string& out, std::string_view key) {
  if (is_bare(key))
    out += key;
  else
    append_quoted(out, key);
}

// ---- Reading ------------------------------------------------------------------------------

// Reads one line's tokens; every failure leaves a short reason in `error`.
struct LineReader {
  // Keeps a view, not a copy, so the text behind the line must outlive the reader. The token
  // methods start at pos and leave it just after what they took, which lets parse() chain them
  // with && and stop at the first failure.
  explicit LineReader(std::string_view l) : line(l) {}

  std::string_view line;
  size_t pos = 0;
  std::string error;

  bool at_end() const { return pos >= line.size(); }
  bool is_space() const { return !at_end() && (line[pos] == ' ' || line[pos] == '\t'); }

  void skip_spaces() {
    while (is_space()) ++pos;
  }
  // Returns false so that callers can record the reason and fail in one expression.
  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }
  // At least one space, then the next token starts.
  bool separator() {
    if (!is_space()) return fail("expected a space");
    skip_spaces();
    return !at_end() || fail("line ends too early");
  }
  // Takes everything up to the next space, tab or line end. The result can be empty; key() and
  // integer() reject that themselves.
  std::string_view word() {
    const size_t start = pos;
    while (!at_end() && !is_space()) ++pos;
    return line.substr(start, pos - start);
  }

  static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // On success pos is just past the closing quote, and text directly after it is left for
  // separator() or finish() to refuse. On failure `out` may hold the part decoded so far.
  bool quoted(std::string& out) {
    if (at_end() || line[pos] != '"') return fail("expected '\"'");
    ++pos;
    out.clear();
    while (true) {
      if (at_end()) return fail("unterminated quote");
      const char c = line[pos++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_end()) return fail("unterminated quote");
      const char e = line[pos++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'x': {
          // Both digits are bounds-checked before they are read, so a line that ends in the middle
          // of an escape gives -1 and an error. For \x1b, hi is 1 and lo is 11, which makes 1 * 16
          // + 11 = 27.
          const int hi = pos < line.size() ? hex_digit(line[pos]) : -1;
          const int lo = pos + 1 < line.size() ? hex_digit(line[pos + 1]) : -1;
          if (hi < 0 || lo < 0) return fail("bad \\x escape");
          out += static_cast<char>(hi * 16 + lo);
          pos += 2;
          break;
        }
        default: return fail(std::string("unknown escape \\") + e);
      }
    }
  }

  bool key(std::string& out) {
    // A quoted key need not require its quotes: "heart" and heart give the same key, so parse()
    // sees them as duplicates.
    if (!at_end() && line[pos] == '"') return quoted(out);
    const std::string_view w = word();
    if (!is_bare(w)) return fail("bad key");
    out.assign(w);
    return true;
  }

  bool integer(int& out) {
    const std::string_view w = word();
    // from_chars skips no spaces, takes no leading '+' and stops at the first character that does
    // not fit. For "5x" it succeeds with end at the 'x', which is why end is compared with the end
    // of the word below.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec == std::errc::result_out_of_range) return fail("integer out of range");
    if (ec != std::errc() || end != w.data() + w.size() || w.empty())
      return fail("bad integer");
    return true;
  }

  bool finish() {
    // Spaces after the value are fine, but a '#' there is not a comment and fails the line.
    skip_spaces();
    return at_end() || fail("unexpected text after the value");
  }
};

// Stops at the first bad line, with the reason in `error`. `out` may by then hold the entries
// before that line, so callers must discard it on failure.
template <class Map>
bool parse(std::string_view text, Map& out, std::string& error) {
  size_t start = 0;
  int line_no = 0;
  std::optional<size_t> expected;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // If the last line has no '\n', end is text.size() and start lands one past it, which still
    // ends the loop.
    start = end + 1;
    ++line_no;
    // Accepts files whose lines end in CRLF, as some editors save them.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (line_no == 1) {
      if (line != kHeader) {
        error = "line 1: not a dueltable settings header";
        return false;
      }
      continue;
    }
    if (line_no == 2 && line.starts_with(kCountPrefix)) {
      std::string_view n = line.substr(kCountPrefix.size());
      size_t count = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
      if (ec != std::errc() || end != n.data() + n.size()) {
        error = "line 2: bad entry count";
        return false;
      }
      expected = count;
      continue;
    }
    LineReader r(line);
    r.skip_spaces();
    if (r.at_end() || line[r.pos] == '#') continue;

    const std::string_view kind = r.word();
    std::string key;
    bool ok = false;
    if (kind == "int") {
      int value = 0;
      ok = r.separator() && r.key(key) && r.separator() && r.integer(value) && r.finish();
      // emplace() does not replace an existing key, so a false `second` means a duplicate. The map
      // is shared by both kinds, so "int a 1" followed by "text a \"x\"" is refused too.
      if (ok && !out.emplace(key, value).second) ok = false, r.error = "\"" + key + "\" appears twice";
    } else if (kind == "text") {
      std::string value;
      ok = r.separator() && r.key(key) && r.separator() && r.quoted(value) && r.finish();
      if (ok && !out.emplace(key, std::move(value)).second) ok = false, r.error = "\"" + key + "\" appears twice";
    } else {
      r.error = "unknown entry kind";
    }
    if (!ok) {
      error = "line " + std::to_string(line_no) + ": " + r.error;
      return false;
    }
  }
  // Only a text of zero bytes gets here with no lines counted; a header alone is a valid store
  // with no entries.
  if (line_no == 0) {
    error = "the file is empty";
    return false;
  }
  // With "# entries 3" and two entries read, the text is refused as a whole, so load() does not go
  // on with part of the settings.
  if (expected && *expected != out.size()) {
    error = "it holds " + std::to_string(out.size()) + " of its " + std::to_string(*expected) + " entries (cut short)";
    return false;
  }
  return true;
}

// `missing` means a first start and leads to no warning. `failed` comes with an errno in `err`,
// `refused` with a reason in `why`; load() sets the file aside for both.
enum class ReadResult { ok, missing, failed, refused };

// Only a regular file of a sane size is read: a FIFO would block for ever, a device or a
// huge file would never end (`why` says what it was instead).
ReadResult read_whole_file(const std::filesystem::path& path, std::string& out, int& err, std::string& why) {
  // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer. The type is
  // checked on the open descriptor, so the file that was checked is the one that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = errno;
    // Other errors, such as a denied permission, must not pass for a first start, since the next
    // save would then replace a file that does exist.
    return err == ENOENT ? ReadResult::missing : ReadResult::failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "is not a regular file";
    return ReadResult::refused;
  }
  if (size_t(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    why = "is too large (" + std::to_string(st.st_size) + " bytes)";
    return ReadResult::refused;
  }
  out.clear();
  char buf[8192];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      ::close(fd);
      return ReadResult::failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > kMaxFileBytes) {  // grew while being read
      ::close(fd);
      why = "is too large";
      return ReadResult::refused;
    }
  }
  ::close(fd);
  return ReadResult::ok;
}

std::string timestamp_now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A free name next to `file`: file.damaged-YYYYMMDD-HHMMSS, with -2, -3... if taken.
std::filesystem::path damaged_name(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + timestamp_now();
  std::filesystem::path candidate = base;
  std::error_code ec;
  // symlink_status() does not follow links, so a dangling link also counts as a taken name. If the
  // lookup itself fails, the loop ends with that candidate and the caller's rename decides.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// write() may take fewer bytes than asked, so the rest is offered again until nothing is left.
// EINTR is a retry, not a failure.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A function-local static is built on first use, so declare_kind() also works during static
// initialisation of other files. The map is shared by all stores in the process.
std::map<std::string, Settings::Kind, std::less<>>& declared_kinds() {
  static std::map<std::string, Settings::Kind, std::less<>> kinds;
  return kinds;
}

// The first declared key the parsed entries hold as the wrong kind, or an empty text.
template <class Map>
std::string wrong_kind(const Map& values) {
  for (const auto& [key, value] : values) {
    auto it = declared_kinds().find(key);
    // Undeclared keys may hold either kind, so entries the program does not know are kept and
    // written back.
    if (it == declared_kinds().end()) continue;
    const bool is_int = std::holds_alternative<int>(value);
    if (is_int != (it->second == Settings::Kind::integer))
      return "\"" + key + "\" holds " + (is_int ? "a number where a text" : "a text where a number") + " belongs";
  }
  return {};
}

}  // namespace

// Checked when a text is loaded, not in set_int() or set_text(). Declaring a key again replaces
// the earlier kind.
void Settings::declare_kind(std::string key, Kind kind) { declared_kinds()[std::move(key)] = kind; }

// Reads nothing yet; the store is empty until load() is called.
Settings::Settings(std::filesystem::path file, WarningSink warn)
    : file_(std::move(file)), warn_(std::move(warn)) {}

Settings::Settings(std::unique_ptr<SettingsBackend> backend, WarningSink warn)
    : backend_(std::move(backend)), warn_(std::move(warn)) {}

void Settings::warn(const std::string& line) const {
  if (warn_)
    warn_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Temporary files of saves that never finished (the program was killed between writing
// and renaming), left by processes that are gone.
static void remove_stale_temporaries(const std::filesystem::path& file) {
  // Errors are collected in `ec`, so a folder that does not exist yet simply gives nothing to loop
  // over.
  std::error_code ec;
  const std::string prefix = file.filename().string() + ".tmp-";
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    int pid = 0;
    const char* digits = name.data() + prefix.size();
    auto [end, perr] = std::from_chars(digits, name.data() + name.size(), pid);
    // The rest of the name must be a positive number and nothing else. Zero and negative values
    // have to go because kill() takes them as process groups, not as one process.
    if (perr != std::errc() || end != name.data() + name.size() || pid <= 0) continue;
    // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone proves it
    // gone; EPERM means it is running under another user, so its file stays.
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove(e.path(), ec);
  }
}

void Settings::load() {
  if (file_.empty() && !backend_) return;
  // Cleared before reading, so each early return below leaves an empty store that reads as
  // defaults. A memory-only store has returned already and keeps its values.
  values_.clear();
  dirty_ = false;
  // Only a failed move during this load may set it again.
  keep_damaged_ = false;
  if (backend_) {
    const std::optional<std::string> text = backend_->read();
    if (!text) return;  // first start
    if (text->size() > kMaxFileBytes) {
      set_aside("is too large (" + std::to_string(text->size()) + " bytes)");
      return;
    }
    take_text(*text);
    return;
  }
  remove_stale_temporaries(file_);

  std::string text, why;
  int err = 0;
  switch (read_whole_file(file_, text, err, why)) {
    case ReadResult::missing: return;  // first start
    case ReadResult::failed: set_aside("cannot be read (" + errno_text(err) + ")"); return;
    case ReadResult::refused: set_aside(why); return;
    case ReadResult::ok: break;
  }
  take_text(text);
}

void Settings::take_text(std::string_view text) {
  std::map<std::string, Value, std::less<>> parsed;
  std::string error;
  // If parse() fails, its reason stays in `error` because wrong_kind() is not run; otherwise
  // `error` takes the result of wrong_kind(), where empty means good. In both failures `parsed` is
  // dropped and values_ stays as load() cleared it.
  if (!parse(text, parsed, error) || !(error = wrong_kind(parsed)).empty()) {
    set_aside("is damaged (" + error + ")");
    return;
  }
  values_ = std::move(parsed);
}

// Either the damaged text is moved away and saving can go on as usual, or keep_damaged_ is set and
// the next write has to move it first. It does not touch values_, which load() has already
// emptied.
void Settings::set_aside(const std::string& why) {
  if (backend_) {
    std::string error;
    if (const std::optional<std::string> aside = backend_->set_aside(error)) {
      warn("settings: " + place() + " " + why + "; moved it aside to " + *aside +
           " and started with default settings");
      return;
    }
    keep_damaged_ = true;
    warn("settings: " + place() + " " + why + " and could not be moved aside (" + error +
         "); started with default settings and will not overwrite it");
    return;
  }
  const std::filesystem::path aside = damaged_name(file_);
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (!ec) {
    warn("settings: " + file_.string() + " " + why + "; moved it aside to " + aside.string() +
         " and started with default settings");
    return;
  }
  keep_damaged_ = true;
  warn("settings: " + file_.string() + " " + why + " and could not be moved aside to " +
       aside.string() + " (" + ec.message() +
       "); started with default settings and will not overwrite it");
}

// Tells an absent key from one that holds 0 or an empty text, which get_int() and get_text()
// cannot.
Settings::Kind Settings::kind(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return Kind::absent;
  return std::holds_alternative<int>(it->second) ? Kind::integer : Kind::text;
}

int Settings::get_int(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  // get_if() gives null when the entry holds a text, so a wrong kind reads as 0 instead of
  // throwing.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : 0;
}

std::string Settings::get_text(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void Settings::set_int(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Returning here spares a file write. With heart at int 5, set_int("heart", 5) changes
    // nothing; with heart at text "5", get_if() gives null, so the entry becomes an int and the
    // store turns dirty.
    if (const int* v = std::get_if<int>(&it->second); v && *v == value) return;
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  dirty_ = true;
}

void Settings::set_text(std::string_view key, std::string value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Compares before the move below, while `value` is still intact.
    if (const std::string* v = std::get_if<std::string>(&it->second); v && *v == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  dirty_ = true;
}

void Settings::remove(std::string_view key) {
  const auto it = values_.find(key);
  // Removing a key that is not there leaves the store clean.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

// Must stay in step with parse(): the count is the number of entry lines that follow. A store with
// heart 5 and lang "ko" gives "# entries 2", then int heart 5, then text lang "ko". During a
// scratch session it shows the scratch values.
std::string Settings::serialize() const {
  std::string out(kHeader);
  out += '\n';
  out += kCountPrefix;
  out += std::to_string(values_.size());
  out += '\n';
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      out += "int ";
      append_key(out, key);
      out += ' ';
      out += std::to_string(*i);
    } else {
      out += "text ";
      append_key(out, key);
      out += ' ';
      append_quoted(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  return out;
}

void Settings::begin_scratch() {
  // Copies the whole map, so end_scratch() can undo changes and removals alike. A second begin
  // must not copy again, or the values from before the session would be lost.
  if (!scratch_) scratch_ = Scratch{values_, dirty_};
}

void Settings::end_scratch() {
  if (!scratch_) return;
  values_ = std::move(scratch_->values);
  // Changes that were unsaved when the session began become due for saving again.
  dirty_ = scratch_->dirty;
  scratch_.reset();
}

bool Settings::save() {
  // True here means there was nothing to do, not that the values are stored: in a scratch session
  // dirty_ can still be set.
  if (!dirty_ || (file_.empty() && !backend_) || scratch_) return true;
  std::string error;
  if (backend_ ? write_backend(error) : write_file(error)) {
    // Cleared only after a complete write. Resetting save_warned_ ends the failure streak, so the
    // next failure is reported again.
    dirty_ = false;
    save_warned_ = false;
    return true;
  }
  if (!save_warned_) {
    save_warned_ = true;
    warn("settings: could not save " + place() + ": " + error +
         "; the settings are kept in memory and saving will be retried");
  }
  return false;
}

bool Settings::write_backend(std::string& error) {
  if (keep_damaged_) {
    // Try once more to move the damaged text out of the way before replacing it.
    std::string why;
    const std::optional<std::string> aside = backend_->set_aside(why);
    if (!aside) {
      error = "the damaged text could not be moved aside (" + why + ")";
      return false;
    }
    // Cleared as soon as the move worked, even if the write below fails, so a retry does not try
    // to move the text a second time.
    keep_damaged_ = false;
    warn("settings: moved the damaged " + place() + " aside to " + *aside);
  }
  return backend_->write(serialize(), error);
}

// The order is what protects the old file: write the temporary file, sync it, close it, rename it
// over the target, sync the folder. Until the rename, a failure leaves the old file untouched and
// the temporary one is unlinked.
bool Settings::write_file(std::string& error) {
  namespace fs = std::filesystem;
  if (keep_damaged_) {
    // Try once more to move the damaged file out of the way before replacing it.
    std::error_code ec;
    const fs::path aside = damaged_name(file_);
    fs::rename(file_, aside, ec);
    // If the damaged file has disappeared in the meantime there is nothing left to protect, so
    // saving goes on without a warning.
    if (ec && ec != std::errc::no_such_file_or_directory) {
      error = "the damaged file could not be moved aside to " + aside.string() + " (" +
              ec.message() + ")";
      return false;
    }
    keep_damaged_ = false;
    if (!ec)
      warn("settings: moved the damaged " + file_.string() + " aside to " + aside.string());
  }

  // A bare file name has an empty parent path, which can be neither created nor opened, so "."
  // stands in for it.
  const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = "creating the folder " + dir.string() + " failed (" + ec.message() + ")";
    return false;
  }

  // It must sit in the same folder, since rename() does not work across file systems. The process
  // id keeps two running programs apart and is what remove_stale_temporaries() reads back from the
  // name.
  const fs::path tmp = file_.string() + ".tmp-" + std::to_string(::getpid());
  // O_TRUNC empties a leftover file that an earlier process with the same id may have left.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "creating " + tmp.string() + " failed (" + errno_text(errno) + ")";
    return false;
  }
  // `err` is passed by value because close() and unlink() can overwrite errno before the message
  // is built.
  const auto fail = [&](const char* what, int err, bool is_open) {
    if (is_open) ::close(fd);
    ::unlink(tmp.c_str());
    error = std::string(what) + " " + tmp.string() + " failed (" + errno_text(err) + ")";
    return false;
  };
  if (int e = injected(FileOp::write)) return fail("writing", e, true);
  if (!write_all(fd, serialize())) return fail("writing", errno, true);
  if (int e = injected(FileOp::fsync)) return fail("syncing", e, true);
  // Must come before the rename; otherwise a power cut could leave the new name pointing at data
  // that had not reached the disk.
  if (::fsync(fd) != 0) return fail("syncing", errno, true);
  // The simulated failure still closes the descriptor, so a test does not leak it.
  if (int e = injected(FileOp::flush)) {
    ::close(fd);
    return fail("closing", e, false);
  }
  // is_open is false because the descriptor must not be closed twice: after a failed close() its
  // number may already belong to another file.
  if (::close(fd) != 0) return fail("closing", errno, false);
  const int rename_fault = injected(FileOp::rename);
  // An injected fault skips the real rename, so the old file stays in place, as with a real
  // failure.
  if (rename_fault != 0 || ::rename(tmp.c_str(), file_.c_str()) != 0) {
    const int err = rename_fault != 0 ? rename_fault : errno;
    ::unlink(tmp.c_str());
    error = "replacing it with " + tmp.string() + " failed (" + errno_text(err) + ")";
    return false;
  }
  // Make the rename itself durable. Some file systems cannot sync a folder (EINVAL).
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new file is already in place. Returning false keeps the store dirty, so the
  // next save() writes the same values again and retries the sync.
  if (dfd < 0) {
    error = "opening the folder " + dir.string() + " to sync it failed (" + errno_text(errno) + ")";
    return false;
  }
  const int folder_fault = injected(FileOp::folder_sync);
  if (folder_fault != 0 || (::fsync(dfd) != 0 && errno != EINVAL)) {
    const int err = folder_fault != 0 ? folder_fault : errno;
    ::close(dfd);
    error = "syncing the folder " + dir.string() + " failed (" + errno_text(err) + ")";
    return false;
  }
  ::close(dfd);
  return true;
}

void Settings::inject_fault(FileOp op, int nth, bool from_then_on, int error) {
  // Replaces an earlier fault and starts with `seen` at 0, so one fault is active at a time.
  fault_ = Fault{op, nth, from_then_on, error};
}

int Settings::injected(FileOp op) {
  if (!fault_ || fault_->op != op) return 0;
  // Only operations of the chosen kind are counted. With nth 2, the first call gives 0, the second
  // gives the error, and the third gives it again only with from_then_on. write_file() asks once
  // per step, so nth counts the saves that get that far.
  const int n = ++fault_->seen;
  return n == fault_->nth || (fault_->from_then_on && n > fault_->nth) ? fault_->error : 0;
}

std::filesystem::path Settings::default_directory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, because the folder would then depend on where the program
  // was started.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "dueltable";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::getuid());
    // The string belongs to the user database's own buffer; it is copied into a path before this
    // function returns. A missing entry or an empty home gives null and leads to the fallback
    // below.
    home = pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : nullptr;
  }
  if (!home) return "dueltable";  // nowhere better: the current folder
  return std::filesystem::path(home) / ".local" / "share" / "dueltable";
}

}  // namespace dt
