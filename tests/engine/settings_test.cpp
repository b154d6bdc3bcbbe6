/*
 * Runs the key-value store Settings against real files in a temporary directory that lives for one
 * test. Data goes in through set_int, set_text and remove, reaches the disk through save, and
 * comes back through a second store that calls load, so a check covers the file and not just
 * memory. Tests also write raw bytes to feed the parser damaged or hand-edited input. Stores
 * opened through the fixture report into one shared list of warnings, and many tests check its
 * exact length. The last test needs no file: it changes environment variables and puts them back.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dt {
namespace {

namespace fs = std::filesystem;

// The warning callback given to a store captures this fixture, so a store made by open() must not
// outlive the test body. The warnings list gathers messages from all stores of a test; a test that
// goes through several cases has to clear it between them.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the same
    // string holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "dt_settings_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = dir / "settings.txt";
  }
  void TearDown() override {
    std::error_code ec;
    // Some tests take the write permission off the directory, and without it remove_all could not
    // delete the entries. The error_code overloads keep a failed clean-up from throwing out of
    // TearDown.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  // Makes a store that has not read its file yet; reading is the separate load() call. Tests that
  // start from nothing use this directly.
  Settings open(const fs::path& p) {
    return Settings(p, [this](const std::string& line) { warnings.push_back(line); });
  }
  // Stands for a new program start: the store knows just what is on the disk, so comparing it with
  // the store that saved proves the round trip.
  Settings loaded() {
    Settings s = open(path);
    s.load();
    return s;
  }
  // Binary mode keeps carriage returns and zero bytes as they are. A file that cannot be opened
  // reads as an empty string, so a caller that must tell the two apart also checks that the file
  // exists.
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write(const fs::path& p, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
    // the bytes are in the file before the next line of a test loads it.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Returns bare names without the directory. Comparing the whole set, rather than looking for one
  // file, is what exposes a leftover temporary file.
  std::set<std::string> files_in_dir() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }

  fs::path dir, path;
  std::vector<std::string> warnings;
};

TEST_F(SettingsTest, IntsAndTextsRoundTripThroughTheFile) {
  // Keys and values are picked to collide with the file format: quotes, backslashes, line ends, a
  // leading comment sign, an empty key. The zero byte is added as a string of length one because a
  // plain C string would end there; that value is 6 + 1 + 1 = 8 bytes long.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"lang", "한국어"},
      {"quotes", "say \"hi\" 'there'"},
      {"backslashes", "C:\\dir\\ \\n \\x41 \\"},
      {"lines", "one\ntwo\r\nthree\n"},
      {"tabs and controls", std::string("a\tb\x01\x1f\x7f", 6) + std::string(1, '\0') + "z"},
      {"empty", ""},
      {"not utf-8", "\xff\xfe\x80"},
      {"key\nwith \"odd\" \\ chars\t", "value"},
      {"한글 키", "값"},
      {"", "empty key"},
      {"# looks like a comment", "still data"},
  };
  const std::vector<std::pair<std::string, int>> ints = {
      {"heart", 5}, {"zero", 0}, {"minus", -1}, {"max", INT_MAX}, {"min", INT_MIN}};

  Settings s = open(path);
  for (const auto& [k, v] : texts) s.set_text(k, v);
  for (const auto& [k, v] : ints) s.set_int(k, v);
  ASSERT_TRUE(s.save());
  // A successful save is what clears the dirty flag. The later check on the reloaded store shows
  // that filling it from a file does not count as a change.
  EXPECT_FALSE(s.is_dirty());

  Settings back = loaded();
  for (const auto& [k, v] : texts) {
    EXPECT_EQ(back.kind(k), Settings::Kind::text) << k;
    EXPECT_EQ(back.get_text(k), v) << k;
  }
  for (const auto& [k, v] : ints) {
    EXPECT_EQ(back.kind(k), Settings::Kind::integer) << k;
    EXPECT_EQ(back.get_int(k), v) << k;
  }
  EXPECT_FALSE(back.is_dirty());
  EXPECT_EQ(back.serialize(), read(path)) << "a second save would write the same bytes";
  EXPECT_TRUE(warnings.empty());
}

// Entries are sorted by key across both kinds, whatever the order of the set calls: "a key",
// heart, lang, score.best. A key is quoted when it needs it, here for its space, while a text
// value is quoted even when it is plain. The count line covers the four entries and not the two
// header lines.
TEST_F(SettingsTest, FileIsReadableOneSortedEntryPerLine) {
  Settings s = open(path);
  s.set_text("lang", "한국어");
  s.set_int("heart", 5);
  s.set_text("a key", "say \"hi\"\n\x01");
  s.set_int("score.best", -12);
  ASSERT_TRUE(s.save());
  EXPECT_EQ(read(path),
            "# dueltable settings 1\n"
            "# entries 4\n"
            "text \"a key\" \"say \\\"hi\\\"\\n\\x01\"\n"
            "int heart 5\n"
            "text lang \"한국어\"\n"
            "int score.best -12\n");
}

TEST_F(SettingsTest, HandEditedFileIsAccepted) {
  // Covers the freedoms a person with an editor takes: Windows line ends, a blank line, a comment,
  // runs of spaces and tabs, a quoted key that needs no quotes. The hex escapes 48 and 49 decode
  // to H and I.
  write(path,
        "# dueltable settings 1\r\n"
        "\n"
        "# the player's own note\n"
        "int   heart\t7  \r\n"
        "text \"lang\" \"\\x48\\x49\"");  // no entry count (an older file), no final newline
  Settings s = loaded();
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(s.get_int("heart"), 7);
  EXPECT_EQ(s.get_text("lang"), "HI");
}

// The getters give 0 or an empty text both for a missing key and for a key of the other kind; no
// conversion is tried. Callers that must tell these apart have to ask kind().
TEST_F(SettingsTest, AbsentAndWrongKindReadDefaultsAndRemoveDeletes) {
  Settings s = open(path);
  EXPECT_EQ(s.kind("nothing"), Settings::Kind::absent);
  EXPECT_EQ(s.get_int("nothing"), 0);
  EXPECT_EQ(s.get_text("nothing"), "");

  s.set_int("n", 3);
  s.set_text("t", "x");
  EXPECT_EQ(s.get_text("n"), "");
  EXPECT_EQ(s.get_int("t"), 0);
  ASSERT_TRUE(s.save());

  s.remove("n");
  EXPECT_TRUE(s.is_dirty());
  EXPECT_EQ(s.kind("n"), Settings::Kind::absent);
  // Saving after the removal matters: the reload below shows that the key is gone from the file
  // too, not just from this store.
  ASSERT_TRUE(s.save());

  Settings back = loaded();
  EXPECT_EQ(back.kind("n"), Settings::Kind::absent);
  EXPECT_EQ(back.get_int("n"), 0);
  EXPECT_EQ(back.get_text("t"), "x");
}

// A key holds one value of one kind, so setting the other kind replaces the old value instead of
// keeping both.
TEST_F(SettingsTest, KindChangesUnderTheSameKey) {
  Settings s = open(path);
  s.set_int("k", 4);
  s.set_text("k", "four");
  EXPECT_EQ(s.kind("k"), Settings::Kind::text);
  EXPECT_EQ(s.get_int("k"), 0);
  ASSERT_TRUE(s.save());
  EXPECT_EQ(loaded().get_text("k"), "four");

  s.set_int("k", 0);  // 0 is not "unchanged" just because get_int read 0
  EXPECT_TRUE(s.is_dirty());
  ASSERT_TRUE(s.save());
  Settings back = loaded();
  EXPECT_EQ(back.kind("k"), Settings::Kind::integer);
  EXPECT_EQ(back.get_text("k"), "");
}

// Dirty means that the content has changed since the last save or load. Setting an equal value or
// removing a key that does not exist changes nothing, so it causes no write.
TEST_F(SettingsTest, OnlyRealChangesMakeTheStoreDirty) {
  Settings s = open(path);
  s.load();  // missing file: first start, no warning
  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(s.is_dirty());
  EXPECT_TRUE(s.save());
  EXPECT_FALSE(fs::exists(path)) << "a clean save writes nothing";

  s.set_int("a", 1);
  ASSERT_TRUE(s.save());
  s.set_int("a", 1);
  s.remove("never there");
  EXPECT_FALSE(s.is_dirty());

  // A store built without a path has nowhere to write. Its save still reports success and its
  // values stay readable, and the directory listing shows that no extra file appeared.
  Settings memory_only;
  memory_only.set_text("x", "y");
  EXPECT_TRUE(memory_only.save());
  EXPECT_EQ(memory_only.get_text("x"), "y");
  EXPECT_EQ(files_in_dir(), std::set<std::string>{"settings.txt"});
}

TEST_F(SettingsTest, SaveReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  const fs::path nested = dir / "new" / "folder" / "settings.txt";
  Settings s = open(nested);
  // 500 values of 100 bytes make the old file over 50,000 bytes long, while the new one has three
  // short lines. Writing over the old file without cutting it would leave a long tail, which the
  // exact comparison below would catch.
  for (int i = 0; i < 500; ++i) s.set_text("old" + std::to_string(i), std::string(100, 'o'));
  ASSERT_TRUE(s.save()) << "the folder is created if missing";

  Settings again = open(nested);
  // The load is needed before the removals; on an empty store they would do nothing, and the test
  // would no longer show old entries leaving the file.
  again.load();
  for (int i = 0; i < 500; ++i) again.remove("old" + std::to_string(i));
  again.set_int("new", 1);
  ASSERT_TRUE(again.save());

  EXPECT_EQ(read(nested), "# dueltable settings 1\n# entries 1\nint new 1\n");
  // files_in_dir() lists the top directory, so the nested folder needs its own listing.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(nested.parent_path()))
    names.insert(e.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"settings.txt"});
  EXPECT_TRUE(warnings.empty());
}

// One bad line rejects the whole file, including good entries before it: in the duplicate key case
// neither the first value of "a" nor the last survives. The file is renamed, one warning names the
// old and the new path, and the store starts empty and usable.
TEST_F(SettingsTest, DamagedFileIsSetAsideAndStoreStartsEmpty) {
  // The name is for the failure trace, the string is the exact file content. The two range cases
  // lie one step outside int: 2147483648 is INT_MAX + 1 and -2147483649 is INT_MIN - 1. The cut
  // short case announces three entries and holds two.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"bad header", "# something else 1\nint a 1\n"},
      {"newer version", "# dueltable settings 2\nint a 1\n"},
      {"unknown kind", "# dueltable settings 1\nfloat a 1.5\n"},
      {"int out of range", "# dueltable settings 1\nint a 2147483648\n"},
      {"int below range", "# dueltable settings 1\nint a -2147483649\n"},
      {"not an int", "# dueltable settings 1\nint a 12x\n"},
      {"missing value", "# dueltable settings 1\nint a\n"},
      {"unquoted text", "# dueltable settings 1\ntext a hello\n"},
      {"unterminated quote", "# dueltable settings 1\ntext a \"hello\n"},
      {"unknown escape", "# dueltable settings 1\ntext a \"\\q\"\n"},
      {"short hex escape", "# dueltable settings 1\ntext a \"\\x4\"\n"},
      {"trailing text", "# dueltable settings 1\ntext a \"x\" y\n"},
      {"odd bare key", "# dueltable settings 1\nint a\"b 1\n"},
      // The later of two entries would win and the next save erase the earlier.
      {"duplicate key", "# dueltable settings 1\nint a 1\nint b 2\nint a 3\n"},
      {"duplicate key of another kind", "# dueltable settings 1\nint a 1\ntext a \"1\"\n"},
      // Cut short after the entry count was written.
      {"cut short", "# dueltable settings 1\n# entries 3\nint a 1\nint b 2\n"},
      {"bad entry count", "# dueltable settings 1\n# entries many\nint a 1\n"},
      // The game's keys have one kind each: hearts stored as text would read as 0.
      {"a number stored as text", "# dueltable settings 1\nint a 1\ntext heart \"5\"\n"},
      {"a text stored as a number", "# dueltable settings 1\nint a 1\nint lang 3\n"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Clears what the case before left behind, because the checks below expect exactly one file
    // after the load and two after the save.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    warnings.clear();
    write(path, bytes);

    Settings s = loaded();
    EXPECT_EQ(s.kind("a"), Settings::Kind::absent);
    // Starting empty after damage is not a change, so a program that sets nothing would not write
    // a new file.
    EXPECT_FALSE(s.is_dirty());
    EXPECT_FALSE(fs::exists(path));

    const std::set<std::string> names = files_in_dir();
    ASSERT_EQ(names.size(), 1u);
    const std::string aside = *names.begin();
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test. The part after the prefix varies, so it is not compared.
    EXPECT_EQ(aside.rfind("settings.txt.damaged-", 0), 0u) << aside;
    EXPECT_EQ(read(dir / aside), bytes) << "the damaged copy keeps its old bytes";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find((dir / aside).string()), std::string::npos) << warnings[0];

    s.set_int("a", 2);  // a fresh file is written beside the damaged one
    ASSERT_TRUE(s.save());
    EXPECT_EQ(loaded().get_int("a"), 2);
    EXPECT_EQ(files_in_dir().size(), 2u);
  }
}

// What is not a regular file of a sane size is never read: a FIFO would block start-up
// for ever, an endless device or a huge file would never end.
TEST_F(SettingsTest, NotARegularFileOrAHugeOneIsSetAsideUnread) {
  // Opening a FIFO for reading waits for a writer, and there is none here, so a load that opened
  // it in the ordinary way would hang the test rather than fail it.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  Settings fifo = loaded();
  EXPECT_EQ(fifo.kind("heart"), Settings::Kind::absent);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];
  EXPECT_FALSE(fs::exists(path));

  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  warnings.clear();
  fs::create_symlink("/dev/zero", path);
  Settings device = loaded();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];

  // Removing a symbolic link deletes the link and leaves its target, the device, alone.
  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  warnings.clear();
  // The first lines are a valid file, and the warning text shows that the size was the reason for
  // the refusal. The size 3 << 30 is 3 GiB, which does not fit an int, hence the unsigned long
  // long literal.
  write(path, "# dueltable settings 1\nint heart 5\n");
  fs::resize_file(path, 3ull << 30);  // sparse: takes no room on the disk
  Settings huge = loaded();
  EXPECT_EQ(huge.kind("heart"), Settings::Kind::absent);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("too large"), std::string::npos) << warnings[0];
}

// A save killed between writing and renaming leaves its temporary file; the next start
// removes those of processes that are gone, and leaves a running one's alone.
TEST_F(SettingsTest, StartRemovesTemporaryFilesOfGoneProcesses) {
  // Gives a process id that surely belonged to a process now gone. The child leaves through _exit
  // so that it runs no test code or exit handlers, and waitpid reaps it; until then its id would
  // still count as in use.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const fs::path gone = path.string() + ".tmp-" + std::to_string(child);
  // The parent of the test process serves as the running instance, since its id is in use without
  // starting another process.
  const fs::path alive = path.string() + ".tmp-" + std::to_string(::getppid());
  write(gone, "half a save");
  write(alive, "another instance at work");
  write(path, "# dueltable settings 1\nint heart 3\n");
  Settings s = loaded();
  EXPECT_EQ(s.get_int("heart"), 3);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(alive));
}

// The two loads run back to back, so a name built from the time alone could repeat and the second
// rename would replace the first copy. Contents are compared instead of names; a lost copy would
// leave one element in the set.
TEST_F(SettingsTest, DamagedTwiceInOneSecondKeepsBothCopies) {
  write(path, "first damage");
  loaded();
  write(path, "second damage");
  loaded();
  std::set<std::string> contents;
  for (const auto& e : fs::directory_iterator(dir)) contents.insert(read(e.path()));
  EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage"}));
  EXPECT_EQ(warnings.size(), 2u);
}

// Saving below a regular file fails for every user, root included.
TEST_F(SettingsTest, FailedWriteWarnsOnceAndKeepsValuesForARetry) {
  const fs::path blocker = dir / "blocker";
  write(blocker, "a file, not a folder");
  // The parent of the target path is a plain file, so the folder can be neither used nor created,
  // and the system error is ENOTDIR.
  Settings s = open(blocker / "settings.txt");
  s.set_int("heart", 5);
  s.set_text("lang", "한국어");

  EXPECT_FALSE(s.save());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find((blocker / "settings.txt").string()), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[0].find(std::strerror(ENOTDIR)), std::string::npos) << warnings[0];
  EXPECT_TRUE(s.is_dirty());
  EXPECT_EQ(s.get_int("heart"), 5);
  EXPECT_EQ(s.get_text("lang"), "한국어");

  // Changing the value between the two failures shows that the later retry writes the newest
  // state, 4, and not the 5 of the first attempt.
  s.set_int("heart", 4);
  EXPECT_FALSE(s.save());
  EXPECT_EQ(warnings.size(), 1u) << "one warning per failure streak";

  // With the file out of the way, the save can create a folder of that name and write into it.
  fs::remove(blocker);
  EXPECT_TRUE(s.save());
  EXPECT_FALSE(s.is_dirty());
  Settings back = open(blocker / "settings.txt");
  back.load();
  EXPECT_EQ(back.get_int("heart"), 4);

  // A new streak after a success warns again.
  fs::remove_all(blocker);
  // By now the name belongs to a folder with a settings file in it, which had to go before a plain
  // file could take its place.
  write(blocker, "blocked again");
  s.set_int("heart", 3);
  EXPECT_FALSE(s.save());
  EXPECT_EQ(warnings.size(), 2u);
}

// Makes one chosen step of a save fail with EIO and checks the same promises for each: false is
// returned, one warning is given, the values stay and remain dirty, and no temporary file is left.
TEST_F(SettingsTest, EachFailingSaveStepWarnsOnceKeepsTheOldFileAndTheNextGoodSaveWrites) {
  using Op = Settings::FileOp;
  // The save to fail is counted from the inject_fault call. For {write, 2, true} the first save
  // after it stores 11 and succeeds, the second and third fail with 2 and 3 in memory, and the
  // final save after clear_faults writes 3.
  struct Case {
    Op op;
    int nth;
    bool from_then_on;
  };
  const Case cases[] = {
      {Op::write, 1, false}, {Op::write, 2, true},  {Op::flush, 1, false},       {Op::flush, 1, true},
      {Op::fsync, 1, false}, {Op::fsync, 2, true},  {Op::rename, 1, false},      {Op::rename, 1, true},
      {Op::folder_sync, 1, false}, {Op::folder_sync, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(int(c.op)) + ", save " + std::to_string(c.nth) +
                 (c.from_then_on ? ", from then on" : ", once"));
    fs::remove(path);
    warnings.clear();
    Settings s = open(path);
    s.set_int("heart", 1);
    ASSERT_TRUE(s.save());
    s.inject_fault(c.op, c.nth, c.from_then_on, EIO);
    // Saves before the nth go through.
    for (int k = 1; k < c.nth; ++k) {
      s.set_int("heart", 10 + k);
      ASSERT_TRUE(s.save());
    }
    // Read after the last good save, so this is the content that a failed save has to leave in
    // place.
    const std::string before = read(path);
    s.set_int("heart", 2);
    EXPECT_FALSE(s.save());
    if (c.from_then_on) {
      s.set_int("heart", 3);
      EXPECT_FALSE(s.save());
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(std::strerror(EIO)), std::string::npos) << warnings[0];
    EXPECT_TRUE(s.is_dirty());
    EXPECT_EQ(s.get_int("heart"), c.from_then_on ? 3 : 2);
    EXPECT_EQ(files_in_dir(), std::set<std::string>{"settings.txt"}) << "no temporary file is left";
    // The file on disk is the old one, or (a failed folder sync, after the rename) the new.
    if (c.op != Op::folder_sync) {
      EXPECT_EQ(read(path), before);
    }
    Settings back = loaded();
    EXPECT_EQ(warnings.size(), 1u) << "the file on disk reads cleanly";

    // A fault set for one save has already been used up, so just the lasting kind has to be
    // cleared before the retry.
    if (c.from_then_on) s.clear_faults();
    EXPECT_TRUE(s.save());
    EXPECT_FALSE(s.is_dirty());
    EXPECT_EQ(loaded().get_int("heart"), c.from_then_on ? 3 : 2);
  }
}

TEST_F(SettingsTest, ReadOnlyFolderFailsWithoutTouchingTheOldFile) {
  Settings s = open(path);
  s.set_int("heart", 5);
  ASSERT_TRUE(s.save());
  const std::string before = read(path);

  // Read and execute stay so that the folder can still be listed and its file read; without write
  // permission no entry can be created or renamed in it. TearDown gives the rights back.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // A user such as root passes the permission check anyway, and the save would then succeed, so
  // there is nothing to test.
  if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore chmod";

  s.set_int("heart", 6);
  EXPECT_FALSE(s.save());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(std::strerror(EACCES)), std::string::npos) << warnings[0];
  EXPECT_TRUE(s.is_dirty());
  EXPECT_EQ(s.get_int("heart"), 6);
  EXPECT_EQ(read(path), before);
  EXPECT_EQ(files_in_dir(), std::set<std::string>{"settings.txt"});
}

// If the damaged file cannot be moved aside, it must not be overwritten either.
TEST_F(SettingsTest, DamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
  write(path, "damaged bytes");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore chmod";

  Settings s = loaded();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("could not be moved aside"), std::string::npos) << warnings[0];
  s.set_int("heart", 5);
  // The load could not rename the file, so its bytes are still under the real name when this save
  // is asked for.
  EXPECT_FALSE(s.save());

  fs::permissions(dir, fs::perms::owner_all);  // the folder becomes writable again
  // The retry first moves the damaged file aside and then writes the new one, which is why two
  // files are found below, one of them with the old bytes.
  EXPECT_TRUE(s.save());
  EXPECT_EQ(loaded().get_int("heart"), 5);
  const std::set<std::string> names = files_in_dir();
  ASSERT_EQ(names.size(), 2u);
  for (const auto& name : names) {
    if (name != "settings.txt") {
      EXPECT_EQ(read(dir / name), "damaged bytes");
    }
  }
}

TEST(SettingsDefaultDirectory, FollowsXdgDataHomeThenHome) {
  // Copies the value, because the pointer from getenv may not survive a later setenv. The optional
  // keeps an unset variable apart from one set to an empty text, so that restore can unset it
  // again.
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      ::setenv(name, v->c_str(), 1);
    else
      ::unsetenv(name);
  };
  const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");

  ::setenv("XDG_DATA_HOME", "/data/here", 1);
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Settings::default_directory(), fs::path("/data/here/dueltable"));
  ::setenv("XDG_DATA_HOME", "", 1);
  // An empty XDG_DATA_HOME counts as unset, so the path falls back to the folder below HOME.
  EXPECT_EQ(Settings::default_directory(), fs::path("/home/player/.local/share/dueltable"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Settings::default_directory(), fs::path("/home/player/.local/share/dueltable"));

  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
}  // namespace dt
