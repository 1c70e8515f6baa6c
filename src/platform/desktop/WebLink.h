#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// Opens an object's web link in the user's browser. The link is handed over
// as one argument, never through a shell, and only web addresses and local
// web pages are accepted: anything else could name a local program or an
// option.

// The address the browser is given: an http or https link as it is, a link
// beginning with "www." with "http://" in front, an existing local .htm or
// .html file (an absolute path or its stored "Z:\..." form) as a file://
// address; nothing for any other text (other schemes, other local files,
// text beginning with '-', blanks or control characters inside a web link).
std::optional<std::string> GetWebLinkUrl(std::string_view text);

// Starts the user's default browser with the address; false when it did not
// start. Says nothing itself: the caller tells the user.
bool LaunchBrowser(const std::string& url);

// What starts the browser with one address; true when it started.
using WebLinkLauncher = std::function<bool(const std::string& url)>;

// Tests put their own launcher in; an empty one brings back the default
// browser's.
void SetWebLinkLauncher(WebLinkLauncher launcher);

// False when the text is no web address or the browser did not start; the
// caller tells the user.
bool OpenWebLink(std::string_view text);

}  // namespace desktop
