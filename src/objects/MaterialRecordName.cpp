/*
 * Converts material names between UTF-8 paths and the fixed CP950 name field of a material record.
 * Encoding first maps the path to its stored form and falls back to the file name when the whole
 * path cannot fit. Decoding maps stored paths back and caches the last field on each thread.
 */
#include "objects/MaterialRecordName.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "foundation/PathUtils.h"
#include "platform/fs/StoredPath.h"
#include "platform/text/Cp950.h"

std::array<char, MaterialRecord::kNameSize> EncodeMaterialName(std::string_view name) {
    std::array<char, MaterialRecord::kNameSize> field{};
    const std::string stored = pfs::ToStoredPath(name);
    std::optional<std::string> bytes = text::Utf8ToCp950(stored);
    // If the whole stored path has no CP950 form, or is longer than the field, only its file name
    // is kept, cut to fit. If that fails too, the field stays all zeros.
    if (!bytes || bytes->size() > field.size()) {
        const std::optional<std::string> fileName =
            text::TruncateToCp950Bytes(GetPathFileName(stored), field.size());
        bytes = fileName ? text::Utf8ToCp950(*fileName) : std::nullopt;
    }
    if (bytes) {
        // A shorter name leaves trailing zeros, where decoding stops; a name that exactly fills
        // the field has no terminator, and find then reaches the end.
        std::memcpy(field.data(), bytes->data(), std::min(bytes->size(), field.size()));
    }
    return field;
}

std::string DecodeMaterialName(const std::array<char, MaterialRecord::kNameSize>& field) {
    // The parts of a design mostly share a few names, the one of no texture
    // above all: the last field decoded on the thread is kept with its name.
    struct Decoded {
        std::array<char, MaterialRecord::kNameSize> field{};
        std::string name;
        bool valid = false;
    };
    thread_local Decoded last;
    // The cache is hit only when the whole fixed-size field matches byte for byte, including the
    // bytes after the terminator.
    if (last.valid && last.field == field) {
        return last.name;
    }
    const auto end = std::find(field.begin(), field.end(), '\0');
    const std::string name =
        text::Cp950ToUtf8Lenient(std::string_view(field.data(), end - field.begin()));
    const pfs::MappedPath mapped = pfs::FromStoredPath(name);
    last.field = field;
    // Only a path that maps to the Local kind is replaced by its mapped form; other kinds keep the
    // decoded name.
    last.name = mapped.kind == pfs::StoredPathKind::Local ? mapped.path : name;
    last.valid = true;
    return last.name;
}
