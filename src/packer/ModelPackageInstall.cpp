/*
 * Checks a packaged model file and installs a copy into the program folder's model library.
 * InstallModelPackage requires the package to load, to hold mesh data the X-file loader accepts,
 * and to carry a name usable as one file name. It then reads the package's bytes and writes them
 * atomically under that name, asking first through ShowMessage before replacing an installed
 * model. Every refusal goes through Refused, which leaves installed and fine false and target
 * empty.
 */
#include "packer/ModelPackageInstall.h"

#include <system_error>

#include "foundation/Prompt.h"
#include "objects/ModelPackage.h"
#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/RegularFile.h"
#include "platform/gfx/XFileReader.h"

namespace {

constexpr const char* kDamagedMessage = "模型檔已損毀，無法安裝：";
constexpr const char* kNoMeshMessage = "模型檔沒有模型網格。";
constexpr const char* kBadNameMessage = "模型名稱無法作為檔名：";
constexpr const char* kReplaceQuestion = "模型「%s」已經安裝過了，要取代它嗎？";
constexpr const char* kKeptMessage = "沒有安裝，保留原有的模型「%s」。";
constexpr const char* kInstalledMessage = "模型「%s」已安裝到：\n";
constexpr const char* kUnwrittenMessage = "無法安裝模型到：";

// Only the first "%s" is replaced, so a name that itself holds "%s" goes in as it is; each format
// used here carries exactly one.
std::string WithName(const char* format, const std::string& name) {
    std::string text = format;
    text.replace(text.find("%s"), 2, name);
    return text;
}

PackageInstallResult Refused(std::string message) {
    PackageInstallResult result;
    result.message = std::move(message);
    return result;
}

// A name that stays one file inside the folder.
bool IsPlainFileName(const std::string& name) {
    // The three-byte string holds slash, backslash and NUL, which a plain literal would cut at the
    // NUL; so "a/b" and "..\\x" are both refused.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::filesystem::path InstalledModelFolder(const std::filesystem::path& programFolder) {
    return programFolder / "SModel" / "Der6Era";
}

PackageInstallResult InstallModelPackage(const std::filesystem::path& package,
                                         const std::filesystem::path& programFolder) {
    std::error_code ignored;
    // On failure absolute gives an empty path, and the empty path is what Load then receives.
    const std::filesystem::path source = std::filesystem::absolute(package, ignored);
    const std::string shown = package.string();

    CModelPackage contents;
    // Only a return of 1 counts as loaded; anything else shows the loader's last error.
    if (contents.Load(source.string(), kPackageReadAll) != 1) {
        return Refused(kDamagedMessage + shown + "\n" + contents.GetLastError());
    }
    if (contents.GetMeshData().empty()) {
        return Refused(kDamagedMessage + shown + "\n" + kNoMeshMessage);
    }
    gfx::LoadedMesh mesh;
    std::string error;
    // The mesh is parsed only to prove that it loads; nothing is kept from it.
    if (gfx::Failed(gfx::LoadMeshFromXInMemory(contents.GetMeshData().data(),
                                               contents.GetMeshData().size(), 0, nullptr, &mesh,
                                               &error))) {
        return Refused(kDamagedMessage + shown + "\n" + error);
    }
    const std::string& name = contents.GetName();
    if (!IsPlainFileName(name)) {
        return Refused(kBadNameMessage + name);
    }
    // The copy is what was checked, not whatever the file holds by now.
    const pfs::Result<std::string> bytes = pfs::ReadWholeFile(source, pfs::kBinaryFileLimit);
    if (!bytes) {
        return Refused(kDamagedMessage + shown + "\n" + bytes.Error());
    }

    PackageInstallResult result;
    const std::filesystem::path folder = InstalledModelFolder(programFolder);
    // For example, a model named "Tree" goes to <programFolder>/SModel/Der6Era/Tree.qvx.
    result.target = folder / (name + ".qvx");
    // A failed exists check counts as absent, so there is no prompt. Any answer but Yes keeps the
    // old file, which still counts as fine, with installed left false.
    if (std::filesystem::exists(result.target, ignored) &&
        ShowMessage(WithName(kReplaceQuestion, name), PromptButtons::YesNo, PromptIcon::Question) !=
            PromptAnswer::Yes) {
        result.fine = true;
        result.message = WithName(kKeptMessage, name);
        return result;
    }
    std::error_code made;
    // A folder that is already there is no error. A creation error takes the place of the write
    // result, so both failures end in one message.
    std::filesystem::create_directories(folder, made);
    const pfs::Result<void> written = made ? pfs::Result<void>(pfs::Failure{made.message()})
                                           : pfs::WriteFileAtomically(result.target, bytes.Value());
    if (!written) {
        result.message = kUnwrittenMessage + result.target.string() + "\n" + written.Error();
        return result;
    }
    result.installed = true;
    result.fine = true;
    result.message = WithName(kInstalledMessage, name) + result.target.string();
    return result;
}
