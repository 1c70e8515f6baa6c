#pragma once

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/TempFolder.h"

// The per-user folders of a test run: home, config, cache, data and state
// folders of the run's own, removed with all they hold when the object goes.
// Made before the toolkit starts, as the toolkit reads where they are once:
// the recent files its file chooser lists, its settings and the program's
// files then stay out of the person's own folders, and every run starts from
// default settings.
class RunUserFolders {
public:
    RunUserFolders() {
        const struct {
            const char* variable;
            const char* folder;
        } places[] = {{"HOME", "home"},
                      {"XDG_CONFIG_HOME", "config"},
                      {"XDG_CACHE_HOME", "cache"},
                      {"XDG_DATA_HOME", "data"},
                      {"XDG_STATE_HOME", "state"}};
        for (const auto& place : places) {
            const std::filesystem::path folder = m_root.Path() / place.folder;
            std::filesystem::create_directories(folder);
            setenv(place.variable, folder.c_str(), 1);
        }
        // The toolkit's settings (the chooser's size, folder and columns)
        // would otherwise go to the person's settings service.
        setenv("GSETTINGS_BACKEND", "memory", 1);
    }
    RunUserFolders(const RunUserFolders&) = delete;
    RunUserFolders& operator=(const RunUserFolders&) = delete;

    // The home folder the account database gives the person running the
    // tests, whatever HOME says; none when it is the root folder or unknown.
    static std::optional<std::filesystem::path> PersonsHome() {
        const passwd* account = getpwuid(getuid());
        if (account == nullptr || account->pw_dir == nullptr) {
            return std::nullopt;
        }
        const std::filesystem::path home = std::filesystem::weakly_canonical(account->pw_dir);
        if (home.empty() || home == home.root_path()) {
            return std::nullopt;
        }
        return home;
    }

    // Whether path lies in the person's home folder.
    static bool InPersonsHome(const std::filesystem::path& path) {
        const std::optional<std::filesystem::path> home = PersonsHome();
        if (!home) {
            return false;
        }
        const std::filesystem::path relative =
            std::filesystem::weakly_canonical(path).lexically_relative(*home);
        return !relative.empty() && *relative.begin() != "..";
    }

private:
    TempFolder m_root;
};
