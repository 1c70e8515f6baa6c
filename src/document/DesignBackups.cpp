/*
 * Keeps rotating backups of a design across saves. The constructor opens the current file before
 * the save replaces it. After the save, Rotate moves each older backup up one age and writes the
 * held contents as the newest. A failed step never stops the later ones; it only makes Rotate
 * return false.
 */
#include "document/DesignBackups.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "foundation/FileOperations.h"
#include "platform/fs/AtomicFileWriter.h"

namespace {

// The four characters cut from the design path before ".bak" is added.
constexpr std::size_t kExtensionLength = 4;

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The rest of the file; nothing when it cannot be read whole.
bool ReadAll(FILE* file, std::string& bytes) {
    // Reads in 64 KiB chunks until fread returns 0; ferror then tells a read error from the end of
    // the file.
    char buffer[64 * 1024];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
        bytes.append(buffer, count);
    }
    return std::ferror(file) == 0;
}

}  // namespace

CDesignBackups::CDesignBackups(std::string designPath, int copies)
    : m_designPath(std::move(designPath)), m_copies(copies) {
    if (m_copies >= 1 && IsFile(m_designPath)) {
        m_previous.reset(std::fopen(m_designPath.c_str(), "rbe"));
    }
}

std::string CDesignBackups::BackupPath(const std::string& designPath, int age) {
    // For "Kit.dg6", age 0 gives "Kit.bak" and age 2 gives "Kit.bak2".
    if (designPath.size() <= kExtensionLength) {
        return {};
    }
    const std::string base = designPath.substr(0, designPath.size() - kExtensionLength) + ".bak";
    return age == 0 ? base : base + std::to_string(age);
}

bool CDesignBackups::Rotate() {
    if (m_copies < 1 || m_designPath.size() <= kExtensionLength) {
        return true;
    }
    auto backup = [this](int age) { return BackupPath(m_designPath, age); };

    bool written = true;
    // With 3 copies, ".bak2" is deleted first. The loop then copies ".bak1" to ".bak2" and ".bak"
    // to ".bak1", oldest first, so no backup is overwritten before it has been copied on.
    if (const std::string oldest = backup(m_copies - 1); IsFile(oldest)) {
        DeleteFileClearReadOnly(oldest);
    }
    for (int age = m_copies - 1; age >= 1; --age) {
        if (const std::string newer = backup(age - 1); IsFile(newer)) {
            // The copy comes first in the expression, so it still runs after an earlier failure.
            written = CopyFileClearReadOnly(newer, backup(age), false) && written;
        }
    }
    std::string previous;
    // The handle opened before the save still reads the replaced version. Nothing is written when
    // the design had no file or the read failed.
    if (m_previous && ReadAll(m_previous.get(), previous)) {
        ClearReadOnly(backup(0));
        written = pfs::WriteFileAtomically(backup(0), previous).Ok() && written;
    }
    return written;
}
