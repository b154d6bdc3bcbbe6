// Opening links in the system's browser, store or mail program, without a shell.
//
// The address goes to the opener program ("xdg-open") as ONE argument of posix_spawnp, so
// no character in it is ever read by a shell. Only web, store and mail addresses are
// opened (http://, https://, market://, mailto:); anything else, and any address holding
// blanks or control characters, is refused with a warning. The child is reaped in the
// background, so opening a link never blocks a frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace dt {

using LinkWarning = std::function<void(const std::string&)>;

// Whether `url` is an address this program may hand to the opener.
bool is_openable_link(std::string_view url);

// Starts `program url` (looked up on PATH) with the address as its only argument.
// Returns the child's process id, or -1 with a reason in *err. The caller reaps the child.
pid_t spawn_opener(const std::string& program, const std::string& url, std::string* err);

// The engine's link opener: checks the address, starts xdg-open with it and reaps the child
// in the background. False (and one warning through `warn`, else on stderr) when refused
// or when the opener could not be started.
bool open_link_without_shell(const std::string& url, const LinkWarning& warn = {});

}  // namespace dt
