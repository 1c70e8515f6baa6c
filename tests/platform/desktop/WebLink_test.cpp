#include "platform/desktop/WebLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/StoredPath.h"
#include "support/TempFolder.h"

namespace {

TEST(WebLink, OnlyWebAddressesAreAccepted) {
    struct Case {
        const char* text;
        std::optional<std::string> url;
    };
    const std::vector<Case> cases = {
        {"http://example.org/chair", "http://example.org/chair"},
        {"HTTPS://example.org", "HTTPS://example.org"},
        {"www.example.org", "http://www.example.org"},
        {"WWW.example.org/a?b=1", "http://WWW.example.org/a?b=1"},
        {"", std::nullopt},
        {"http://", std::nullopt},
        {"www.", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"/usr/bin/xterm", std::nullopt},
        {"--new-window=http://example.org", std::nullopt},
        {"-http://example.org", std::nullopt},
        {"example.org", std::nullopt},
        {"http://example.org/a b", std::nullopt},
        {"http://example.org/\n--x", std::nullopt},
        {" http://example.org", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::GetWebLinkUrl(c.text), c.url) << c.text;
    }
}

TEST(WebLink, AnExistingLocalWebPageOpensAsAFileAddress) {
    TempFolder folder;
    const std::filesystem::path page = folder.Write("我的 頁.HTML", "<html></html>");
    const std::filesystem::path plain = folder.Write("notes.txt", "x");
    // Only the file name is percent-encoded, its space as %20; the folder part is used as the
    // folder reports it.
    const std::string escaped = "/%E6%88%91%E7%9A%84%20%E9%A0%81.HTML";
    const std::string base = "file://" + folder.Path().string();
    struct Case {
        std::string text;
        std::optional<std::string> url;
    };
    // A page is found by its plain path and by its stored form alike; a non-page file gets no
    // address in either form.
    const std::vector<Case> cases = {
        {page.string(), base + escaped},
        {pfs::ToStoredPath(page.string()), base + escaped},
        {(folder.Path() / "missing.htm").string(), std::nullopt},
        {plain.string(), std::nullopt},
        {pfs::ToStoredPath(plain.string()), std::nullopt},
        {"C:\\pages\\a.htm", std::nullopt},
        {"pages/a.htm", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::GetWebLinkUrl(c.text), c.url) << c.text;
    }
}

TEST(WebLink, TheLauncherGetsTheAddressAsOneArgument) {
    std::vector<std::string> launched;
    desktop::SetWebLinkLauncher([&](const std::string& url) {
        launched.push_back(url);
        return url != "http://www.refused.example";
    });
    EXPECT_TRUE(desktop::OpenWebLink("www.example.org"));
    // Text with no address returns false without reaching the launcher, so launched ends with just
    // two entries.
    EXPECT_FALSE(desktop::OpenWebLink("-www.example.org"));
    EXPECT_FALSE(desktop::OpenWebLink("www.refused.example"));
    // The launcher captures launched by reference, so it is reset before that vector goes away.
    desktop::SetWebLinkLauncher(nullptr);
    EXPECT_EQ(launched,
              (std::vector<std::string>{"http://www.example.org", "http://www.refused.example"}));
}

}  // namespace
