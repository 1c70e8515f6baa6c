/*
 * Builds a package as one string, then writes it through a compressing file stream chosen by
 * method. Each entry is written as its path, "~~FN", its byte count, "~~FS" and then the bytes,
 * and "~~ALL" closes the package. For example, entry "a.txt" holding "hi" gives
 * "a.txt~~FN2~~FShi~~ALL".
 */
#include "PackageWriter.h"

#include <memory>

#include "foundation/CompressFile.h"
#include "platform/text/Cp950.h"

std::string EncodePackageContent(const std::vector<PackageEntry>& entries) {
    std::string content;
    for (const PackageEntry& entry : entries) {
        // A path that cannot be converted to CP950 is written unchanged.
        content += text::Utf8ToCp950(entry.path).value_or(entry.path);
        content += "~~FN";
        // -1 marks an entry with no bytes, which is distinct from an empty entry whose count is 0.
        content += entry.bytes ? std::to_string(entry.bytes->size()) : "-1";
        content += "~~FS";
        if (entry.bytes) {
            content += *entry.bytes;
        }
    }
    content += "~~ALL";
    return content;
}

bool WritePackageBytes(const std::filesystem::path& path, int method, std::string_view content) {
    std::unique_ptr<CCompressFile> stream = CreateCompressFile("", method);
    if (!stream->Open(path, CCompressFile::modeCreate)) {
        return false;
    }
    const bool written = stream->WriteBlock(content.data(), content.size());
    // Close runs even after a failed write, and the result is true only if both the write and the
    // close succeed.
    return stream->Close() && written;
}

bool WritePackage(const std::filesystem::path& path, int method,
                  const std::vector<PackageEntry>& entries) {
    return WritePackageBytes(path, method, EncodePackageContent(entries));
}
