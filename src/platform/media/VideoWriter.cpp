/*
 * Chooses video formats from file names and fronts the video module. CVideoWriter::Create loads
 * the module once through Loaded, asks it for an IVideoEncoding and wraps that encoding; every
 * later call is forwarded to it. The load result and its message are kept for the whole run, so
 * VideoModuleMessage can explain a NoModule answer from Create.
 */
#include "platform/media/VideoWriter.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "platform/media/VideoModule.h"
#include "platform/module/ProgramModule.h"

namespace media {

namespace {

// Compares the last strlen(suffix) bytes without regard to case, passing each byte through
// unsigned char, so "clip.AVI" matches ".avi". A text shorter than the suffix never matches.
bool EndsWithIgnoringCase(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    if (text.size() < length) {
        return false;
    }
    return std::equal(text.end() - static_cast<std::ptrdiff_t>(length), text.end(), suffix,
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

const pmod::LoadedModule<VideoModule>& Loaded() {
    // Because this is a static local, the module is searched for only once, and a failure stays
    // cached with its message for every later Create.
    static const auto loaded = pmod::LoadModule<VideoModule>(kVideoModuleFile, kVideoModuleEntry,
                                                             kVideoModuleVersion, "無法輸出影片");
    return loaded;
}

}  // namespace

const VideoModule* LoadVideoModule() {
    return Loaded().table;
}

std::string VideoModuleMessage() {
    return Loaded().error;
}

std::optional<VideoFormat> VideoFormatForPath(const std::string& path, bool useXvid) {
    // useXvid matters only for AVI; ".wmv" always gives Wmv.
    if (EndsWithIgnoringCase(path, ".avi")) {
        return useXvid ? VideoFormat::AviXvid : VideoFormat::AviUncompressed;
    }
    if (EndsWithIgnoringCase(path, ".wmv")) {
        return VideoFormat::Wmv;
    }
    return std::nullopt;
}

std::unique_ptr<CVideoWriter> CVideoWriter::Create(const VideoSettingsIn& settings,
                                                   VideoOpenError* error) {
    const VideoModule* module = LoadVideoModule();
    if (module == nullptr) {
        if (error != nullptr) {
            *error = VideoOpenError::NoModule;
        }
        return nullptr;
    }
    // On failure the module fills *error itself; error may be null, just as it was passed in.
    std::unique_ptr<IVideoEncoding> encoding(module->create(settings, error));
    if (!encoding) {
        return nullptr;
    }
    // The constructor is private, so new is used here instead of make_unique.
    return std::unique_ptr<CVideoWriter>(new CVideoWriter(std::move(encoding)));
}

CVideoWriter::CVideoWriter(std::unique_ptr<IVideoEncoding> encoding)
    : m_encoding(std::move(encoding)) {}

CVideoWriter::~CVideoWriter() = default;

bool CVideoWriter::AppendFrame(const uint8_t* bgra, int width, int height) {
    return m_encoding->AppendFrame(bgra, width, height);
}

int CVideoWriter::FramesWritten() const {
    return m_encoding->FramesWritten();
}

int CVideoWriter::WriteError() const {
    return m_encoding->WriteError();
}

bool CVideoWriter::Finish() {
    return m_encoding->Finish();
}

}  // namespace media
