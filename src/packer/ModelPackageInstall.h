#pragma once

#include <filesystem>
#include <string>

// What the packer does with a packaged model file: checks that it reads as a
// whole model and installs a copy into the program folder's library, under
// the model name the file carries.

// The folder of the library that receives the installed models.
std::filesystem::path InstalledModelFolder(const std::filesystem::path& programFolder);

struct PackageInstallResult {
    bool installed = false;
    // False for a refusal or a failure; true for an install or a kept model.
    bool fine = false;
    // The one message the packer ends with.
    std::string message;
    // Where the copy was or would have been put; empty when the package was
    // refused before that was known.
    std::filesystem::path target;
};

// Installs the package as "<model name>.qvx" into InstalledModelFolder. A
// damaged package, or one whose model name cannot be a file name, is
// refused and nothing is written. A model of that name already installed is
// replaced only when the user says so (asked through the prompt seam);
// otherwise it is kept as it was. The copy is written atomically.
PackageInstallResult InstallModelPackage(const std::filesystem::path& package,
                                         const std::filesystem::path& programFolder);
