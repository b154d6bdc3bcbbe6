/*
 * Checks which addresses count as openable, that a refused one gives a warning and a false result,
 * and that an accepted one reaches the opener program unchanged. The last test starts a real child
 * process, a small script that records its arguments.
 */
#include "platform/link_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dt {
namespace {

TEST(LinkOpener, OnlyWebStoreAndMailAddressesAreOpenable) {
  // The scheme is matched without regard to case, and something must follow it. Spaces, newlines
  // and a leading dash are refused, so an address cannot pass for an option.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/app?id=1&x=2", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.example.duel", true},
      {"mailto:team@example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-e https://example.com", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(is_openable_link(url), ok) << url;
}

TEST(LinkOpener, RefusedAddressesWarnAndStartNothing) {
  std::vector<std::string> warnings;
  EXPECT_FALSE(open_link_without_shell("file:///tmp/x", [&](const std::string& w) { warnings.push_back(w); }));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("file:///tmp/x"), std::string::npos);
}

// The address reaches the opener as one argument, untouched by any shell.
TEST(LinkOpener, TheAddressIsOneArgumentOfTheOpener) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("dt_link_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path record = dir / "argv.txt";
  fs::path opener = dir / "fake-opener";
  {
    // The inner block closes the file before it is run; Linux refuses to execute a file still open
    // for writing.
    std::ofstream f(opener);
    f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
  }
  fs::permissions(opener, fs::perms::owner_all);

  // A shell would split or expand these characters, and running the touch would leave the file
  // checked for below.
  const std::string url = "https://example.com/?q=a;touch${IFS}pwned&b=$(id)|`x`'\"";
  std::string why;
  pid_t pid = spawn_opener(opener.string(), url, &why);
  ASSERT_GT(pid, 0) << why;
  int status = 0;
  // Waiting comes first, since the record is complete only once the child has ended.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));

  EXPECT_EQ(spawn_opener((dir / "no-such-opener").string(), url, &why), -1);
  EXPECT_NE(why.find("no-such-opener"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dt
