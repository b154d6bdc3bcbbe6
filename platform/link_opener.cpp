/*
 * Checks an address against a short list of schemes, hands it to a child process as one argument,
 * and reaps that child on a detached thread. Refusals and failed starts both go through report()
 * and return false; true means just that the child was started.
 */
#include "platform/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <thread>

extern char** environ;

namespace dt {

namespace {

// The prefix must be given in lower case, as only the letters of s are folded.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

void report(const LinkWarning& warn, const std::string& line) {
  if (warn) warn(line);
  else std::cerr << "warning: " << line << "\n";
}

}  // namespace

bool is_openable_link(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  static constexpr std::string_view kSchemes[] = {"http://", "https://", "market://", "mailto:"};
  for (std::string_view scheme : kSchemes)
    if (starts_with_nocase(url, scheme) && url.size() > scheme.size()) return true;
  return false;
}

pid_t spawn_opener(const std::string& program, const std::string& url, std::string* err) {
  std::string prog = program, arg = url;  // argv wants writable strings
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    if (err) *err = "could not start " + program + ": " + std::strerror(rc);
    return -1;
  }
  return pid;
}

bool open_link_without_shell(const std::string& url, const LinkWarning& warn) {
  if (!is_openable_link(url)) {
    report(warn, "link refused (only http, https, market and mailto addresses open): " + url);
    return false;
  }
  std::string why;
  pid_t pid = spawn_opener("xdg-open", url, &why);
  if (pid < 0) {
    report(warn, "link not opened: " + why);
    return false;
  }
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait with EINTR; stopping then would leave the ended child a
    // zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace dt
