#include "platform/desktop/WebLink.h"

#include <wx/log.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <filesystem>
#include <utility>

#include "platform/fs/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace desktop {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           text::EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// A space or control character would split or bend the argument.
bool HasUnsafeCharacter(std::string_view text) {
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text::EqualsIgnoreAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

// Every byte but the unreserved ones and '/' is escaped, so the address stays
// one word whatever the file is called.
std::string FileUrl(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

// A web page on this machine, named as a local or a stored path.
std::optional<std::string> LocalWebPageUrl(std::string_view text) {
    std::string path(text);
    if (text.empty() || text.front() != '/') {
        const pfs::MappedPath mapped = pfs::FromStoredPath(text);
        if (mapped.kind != pfs::StoredPathKind::Local) {
            return std::nullopt;
        }
        path = mapped.path;
    }
    std::error_code error;
    if (!(EndsWithIgnoringCase(path, ".htm") || EndsWithIgnoringCase(path, ".html")) ||
        !std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return FileUrl(path);
}

WebLinkLauncher& Launcher() {
    static WebLinkLauncher launcher = LaunchBrowser;
    return launcher;
}

}  // namespace

std::optional<std::string> GetWebLinkUrl(std::string_view text) {
    if (std::optional<std::string> page = LocalWebPageUrl(text)) {
        return page;
    }
    if (text.empty() || HasUnsafeCharacter(text)) {
        return std::nullopt;
    }
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithIgnoringCase(text, scheme) && text.size() > scheme.size()) {
            return std::string(text);
        }
    }
    if (StartsWithIgnoringCase(text, "www.") && text.size() > 4) {
        return "http://" + std::string(text);
    }
    return std::nullopt;
}

bool LaunchBrowser(const std::string& url) {
    // The toolkit would show an error box of its own; the caller's message
    // is the one the user sees.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

void SetWebLinkLauncher(WebLinkLauncher launcher) {
    Launcher() = launcher ? std::move(launcher) : WebLinkLauncher(LaunchBrowser);
}

bool OpenWebLink(std::string_view text) {
    const std::optional<std::string> url = GetWebLinkUrl(text);
    return url && Launcher()(*url);
}

}  // namespace desktop
