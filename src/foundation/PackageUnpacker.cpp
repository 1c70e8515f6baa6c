#include "foundation/PackageUnpacker.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/CompressFile.h"
#include "foundation/FileOperations.h"
#include "foundation/FolderOperations.h"
#include "foundation/OperationProgress.h"
#include "foundation/PackageContent.h"
#include "foundation/PackageEntryNames.h"
#include "foundation/Prompt.h"
#include "platform/fs/RegularFile.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/Cp950.h"

namespace {

constexpr std::size_t kWindowSize = 4096;
constexpr std::string_view kFileNameMarker = "~~FN";
constexpr std::string_view kFileSizeMarker = "~~FS";
constexpr std::string_view kEndMarker = "~~ALL";
// "~~FN", "-1" and "~~FS": a folder entry's header after its path.
constexpr std::uint64_t kFolderHeaderTail = 10;
// The two markers around a file's size text.
constexpr std::uint64_t kMarkersLength = 8;
// The content went through a file of this name in the destination; an entry
// of that name would have overwritten it.
constexpr std::string_view kTemporaryFileName = "~tmpfile.tmp";
constexpr std::size_t kDecodeChunk = std::size_t{1} << 20;
constexpr std::uint64_t kWriteChunk = kDecodeChunk;
// A coded package may grow beyond its file by this factor before the buffer
// grows in steps; only LZW can exceed it.
constexpr std::uint64_t kReservedExpansion = 8;
constexpr int kDecodeSteps = kPackageUnpackSteps / 2;

class CUnpackProgress {
public:
    explicit CUnpackProgress(const PackageUnpackMonitor& monitor) : m_monitor(monitor) {}

    // Steps up to the share of work done, fraction in [0, 1], of the stage
    // that ends at step last.
    void Advance(int first, int last, double fraction) {
        if (m_monitor.progress == nullptr) {
            return;
        }
        const int target =
            first + static_cast<int>((last - first) * std::clamp(fraction, 0.0, 1.0));
        while (m_steps < target) {
            m_monitor.progress->StepIt();
            ++m_steps;
        }
    }

    // Lets the window take its abort button while a long stage runs.
    void KeepResponsive() {
        if (m_monitor.progress != nullptr) {
            m_monitor.progress->KeepResponsive();
        }
    }

    // Polls the monitor.
    bool Cancelled() {
        m_cancelled = m_cancelled || (m_monitor.cancelled && m_monitor.cancelled());
        return m_cancelled;
    }
    // Whether a poll has seen a cancel, without polling again.
    bool WasCancelled() const { return m_cancelled; }

private:
    const PackageUnpackMonitor& m_monitor;
    int m_steps = 0;
    bool m_cancelled = false;
};

enum class ContentRead { Whole, Refused, TooLarge, Cancelled };

// Leaves bytes uninitialised when the content grows: the stream overwrites
// them at once, and clearing a large package first would cost as much as
// copying it.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    explicit UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
};

using PackageContent = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

std::uint64_t FileSizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The whole decoded content, in a buffer that grows with what the stream
// delivers: the length in the header is only an upper bound.
ContentRead ReadPackageContent(const std::string& package, CUnpackProgress& progress,
                               PackageContent& content) {
    std::unique_ptr<CCompressFile> stream = CreateCompressFile(package, -1);
    if (!stream->Open(package, CCompressFile::modeRead)) {
        return ContentRead::Refused;
    }
    const std::uint64_t declared = stream->GetUncompressedLength();
    const std::uint64_t wanted = std::min(declared, kPackageContentLimit);
    try {
        content.reserve(std::min(
            wanted,
            std::max<std::uint64_t>(FileSizeOf(package) * kReservedExpansion, kDecodeChunk)));
        while (content.size() < wanted) {
            const std::size_t size = content.size();
            const std::size_t chunk = std::min<std::uint64_t>(wanted - size, kDecodeChunk);
            if (size + chunk > content.capacity()) {
                content.reserve(std::min<std::uint64_t>(
                    std::max(2 * content.capacity(), size + chunk), kPackageContentLimit));
            }
            content.resize(size + chunk);
            const std::size_t got = stream->Read(content.data() + size, chunk);
            content.resize(size + got);
            progress.Advance(0, kDecodeSteps,
                             static_cast<double>(content.size()) / static_cast<double>(wanted));
            progress.KeepResponsive();
            if (progress.Cancelled()) {
                return ContentRead::Cancelled;
            }
            if (got < chunk) {
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        return ContentRead::TooLarge;
    }
    if (stream->IsDamaged()) {
        return ContentRead::Refused;
    }
    std::uint8_t beyond = 0;
    if (declared > wanted && content.size() == wanted && stream->Read(&beyond, 1) == 1) {
        return ContentRead::TooLarge;
    }
    return ContentRead::Whole;
}

// The window of a header: up to 4096 bytes from the entry's start, ending at
// the first zero byte. The blanks that pad a short window hold no marker.
std::string_view WindowText(IPackageContent& content, std::uint64_t start) {
    const std::string_view bytes = content.Bytes(start, kWindowSize);
    return bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
}

// A size as atol reads it with a 32-bit long: blanks, a sign, the digits up
// to the first other character; out-of-range values saturate.
std::int32_t ParseSize(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t{INT32_MAX} + 1);
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The entry's path as a relative local path ('/' between levels), or
// nothing when it has no CP950 reading or would lead out of the
// destination.
std::optional<std::string> RelativeEntryPath(std::string_view cp950) {
    std::optional<std::string> path = text::Cp950ToUtf8(cp950);
    if (!path || path->empty() || IsSeparator(path->front()) ||
        (path->size() >= 2 && (*path)[1] == ':') ||
        text::EqualsIgnoreAsciiCase(*path, kTemporaryFileName)) {
        return std::nullopt;
    }
    for (std::size_t start = 0; start <= path->size();) {
        std::size_t end = start;
        while (end < path->size() && !IsSeparator((*path)[end])) {
            ++end;
        }
        const std::string_view level(path->data() + start, end - start);
        if (level == "." || level == "..") {
            return std::nullopt;
        }
        start = end + 1;
    }
    std::replace(path->begin(), path->end(), '\\', '/');
    return path;
}

// The file's bytes, from start in the content, written to path. Large files
// go in pieces, and between them the bar moves and a cancel may stop the
// copy.
bool WriteWholeFile(const std::string& path, IPackageContent& content, std::uint64_t start,
                    std::uint64_t size, CUnpackProgress& progress) {
    // A link left where an entry goes is not followed out of the destination.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    const bool ok = content.CopyTo(fd, start, size, kWriteChunk, [&](std::uint64_t done) {
        progress.Advance(kDecodeSteps, kPackageUnpackSteps,
                         static_cast<double>(start + done) / static_cast<double>(content.Size()));
        progress.KeepResponsive();
        return !progress.Cancelled();
    });
    return ::close(fd) == 0 && ok;
}

// One header read from the window at an entry's start.
struct EntryHeader {
    enum class Kind { Folder, File, End, Damaged } kind = Kind::Damaged;
    std::string_view path;   // CP950, as stored
    std::int32_t size = 0;   // a file's length
    std::uint64_t next = 0;  // where the file's bytes, or the next entry, start
};

EntryHeader ReadEntryHeader(IPackageContent& content, std::uint64_t start) {
    const std::string_view text = WindowText(content, start);
    const std::size_t nameEnd = text.find(kFileNameMarker);
    if (nameEnd == std::string_view::npos) {
        EntryHeader end;
        if (text.find(kEndMarker) != std::string_view::npos) {
            end.kind = EntryHeader::Kind::End;
        }
        return end;
    }
    const std::size_t sizeEnd = text.find(kFileSizeMarker, nameEnd);
    const std::size_t sizeStart = nameEnd + kFileNameMarker.size();
    if (sizeEnd == std::string_view::npos || sizeEnd <= sizeStart) {
        return {};
    }
    EntryHeader header;
    header.path = text.substr(0, nameEnd);
    header.size = ParseSize(text.substr(sizeStart, sizeEnd - sizeStart));
    if (header.size < 0) {
        header.kind = EntryHeader::Kind::Folder;
        header.next = start + nameEnd + kFolderHeaderTail;
    } else {
        header.kind = EntryHeader::Kind::File;
        header.next = start + nameEnd + (sizeEnd - sizeStart) + kMarkersLength;
    }
    return header;
}

// What a run of entries would make, counted no further than one past a
// limit.
struct EntryTally {
    std::uint64_t entries = 0;
    // Files, and folders named or passed through, each folder once.
    std::uint64_t made = 0;
    std::size_t deepest = 0;

    bool WithinLimits() const {
        return entries <= kPackageEntryLimit && made <= kPackageEntryLimit &&
               deepest <= kPackageFolderDepthLimit;
    }
};

// The folders an entry's path makes, as a tree of their names level by
// level. Folders are told apart by their names themselves, never by a hash of
// them: names crafted to share a hash would otherwise count as one folder and
// slip thousands past the limit. Each name is kept once, at its own level,
// so the tree holds no more than the entries' paths.
class CFolderTally {
public:
    // Adds the folders of the relative path ('/' between levels), the path
    // itself among them for a folder entry; the number of its levels.
    std::size_t Add(std::string_view path, bool isFolder) {
        std::size_t levels = 0;
        std::size_t node = 0;
        std::size_t start = 0;
        for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
             slash = path.find('/', start)) {
            node = Child(node, path.substr(start, slash - start));
            start = slash + 1;
            ++levels;
        }
        if (isFolder) {
            Child(node, path.substr(start));
            ++levels;
        }
        return levels;
    }

    // Without the root, which the destination itself stands for.
    std::uint64_t Count() const { return m_nodes.size() - 1; }

private:
    struct Node {
        std::map<std::string, std::size_t, std::less<>> children;
    };

    // The folder of this name in the parent's, added when new.
    std::size_t Child(std::size_t parent, std::string_view name) {
        auto& children = m_nodes[parent].children;
        if (const auto found = children.find(name); found != children.end()) {
            return found->second;
        }
        const std::size_t child = m_nodes.size();
        children.emplace(std::string(name), child);
        m_nodes.emplace_back();
        return child;
    }

    std::vector<Node> m_nodes = std::vector<Node>(1);
};

// The entries up to the end marker and what they would make; nothing when
// the run has no end marker, its last file is cut short or a path would lead
// out of the destination, so that such a package writes nothing.
std::optional<EntryTally> TallyEntries(IPackageContent& content) {
    EntryTally tally;
    CFolderTally folders;
    std::uint64_t files = 0;
    for (std::uint64_t start = 0; tally.WithinLimits(); ++tally.entries) {
        const EntryHeader header = ReadEntryHeader(content, start);
        if (header.kind == EntryHeader::Kind::End) {
            return tally;
        }
        if (header.kind == EntryHeader::Kind::Damaged) {
            return std::nullopt;
        }
        const std::optional<std::string> relative = RelativeEntryPath(header.path);
        if (!relative) {
            return std::nullopt;
        }
        const bool isFolder = header.kind == EntryHeader::Kind::Folder;
        tally.deepest = std::max(tally.deepest, folders.Add(*relative, isFolder));
        if (isFolder) {
            start = header.next;
        } else {
            ++files;
            start = header.next + static_cast<std::uint64_t>(header.size);
            if (start > content.Size()) {
                return std::nullopt;
            }
        }
        tally.made = files + folders.Count();
    }
    return tally;
}

PackageUnpackResult UnpackEntries(IPackageContent& content, const std::string& destination,
                                  CUnpackProgress& progress) {
    CUnpackedNames names(destination);
    for (std::uint64_t start = 0;;) {
        const EntryHeader header = ReadEntryHeader(content, start);
        if (header.kind == EntryHeader::Kind::End) {
            progress.Advance(kDecodeSteps, kPackageUnpackSteps, 1.0);
            return PackageUnpackResult::Unpacked;
        }
        // The tally before has made sure of every header, path and byte.
        const std::optional<std::string> relative = RelativeEntryPath(header.path);
        if (header.kind == EntryHeader::Kind::Damaged || !relative) {
            return PackageUnpackResult::Failed;
        }
        if (header.kind == EntryHeader::Kind::Folder) {
            if (!CreateFolderPath(names.LocalPath(*relative))) {
                return PackageUnpackResult::Failed;
            }
            start = header.next;
        } else {
            if (const std::size_t slash = relative->rfind('/');
                slash != std::string::npos &&
                !CreateFolderPath(names.LocalPath(relative->substr(0, slash)))) {
                return PackageUnpackResult::Failed;
            }
            if (!WriteWholeFile(names.LocalPath(*relative), content, header.next,
                                static_cast<std::uint64_t>(header.size), progress)) {
                return progress.WasCancelled() ? PackageUnpackResult::Cancelled
                                               : PackageUnpackResult::Failed;
            }
            start = header.next + static_cast<std::uint64_t>(header.size);
        }
        // Folder entries cost as little as a few bytes each, so every entry,
        // not every file, moves the bar and may be aborted.
        progress.Advance(kDecodeSteps, kPackageUnpackSteps,
                         static_cast<double>(start) / static_cast<double>(content.Size()));
        progress.KeepResponsive();
        if (progress.Cancelled()) {
            return PackageUnpackResult::Cancelled;
        }
    }
}

}  // namespace

PackageUnpackResult UnpackPackage(const std::string& destination, const std::string& package,
                                  const PackageUnpackMonitor& monitor) {
    if (destination.empty()) {
        return PackageUnpackResult::Failed;
    }
    std::string folder = destination;
    if (folder.back() != '/') {
        folder += '/';
    }
    if (!FolderExists(package)) {
        return PackageUnpackResult::Failed;
    }
    if (!FolderExists(folder) && !CreateFolderPath(folder)) {
        return PackageUnpackResult::Failed;
    }
    CUnpackProgress progress(monitor);
    PackageContent decoded;
    std::unique_ptr<IPackageContent> content;
    // A stored package needs no decoding: its files are copied from it.
    if (GetCompressMethod(package) < 0) {
        content = StoredPackageContent(package, pfs::kBinaryFileLimit);
        if (!content) {
            return PackageUnpackResult::Failed;
        }
        progress.Advance(0, kDecodeSteps, 1.0);
    } else {
        switch (ReadPackageContent(package, progress, decoded)) {
            case ContentRead::Whole:
                break;
            case ContentRead::TooLarge:
                ShowMessage("Couldn't create!", PromptButtons::Ok, PromptIcon::Error);
                return PackageUnpackResult::Refused;
            case ContentRead::Refused:
                return PackageUnpackResult::Failed;
            case ContentRead::Cancelled:
                return PackageUnpackResult::Cancelled;
        }
        content = MemoryPackageContent(decoded);
    }
    // Nothing is written for a run that would end short of its marker or
    // make more than a package may, so that such a package leaves no file
    // and no folder behind.
    const std::optional<EntryTally> tally = TallyEntries(*content);
    if (!tally) {
        return PackageUnpackResult::Failed;
    }
    if (tally->deepest > kPackageFolderDepthLimit) {
        ShowMessage("設計包「" + package + "」的資料夾超過 " +
                        std::to_string(kPackageFolderDepthLimit) + " 層，不是有效的設計包。",
                    PromptButtons::Ok, PromptIcon::Error);
        return PackageUnpackResult::Refused;
    }
    if (!tally->WithinLimits()) {
        ShowMessage("設計包「" + package + "」含有超過 " + std::to_string(kPackageEntryLimit) +
                        " 個檔案與資料夾，不是有效的設計包。",
                    PromptButtons::Ok, PromptIcon::Error);
        return PackageUnpackResult::Refused;
    }
    return UnpackEntries(*content, folder, progress);
}

int UnpackPackageFile(const std::string& destination, const std::string& package,
                      const PackageUnpackMonitor& monitor) {
    return UnpackPackage(destination, package, monitor) == PackageUnpackResult::Unpacked ? 1 : 0;
}
