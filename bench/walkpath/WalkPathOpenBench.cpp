// The path bar opening a walk of 100,000 points whose thumbnails were never
// saved, against reading the same file alone. Figures: the whole open, the
// longest the program goes without handling its events (the progress
// window's steps), the files the open writes and the memory it adds. A
// thumbnail here is a written 100 x 80 BMP without the 3D render, so the
// figures are the bar's own cost; a real render adds its time per
// thumbnail made.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Interleaved.h"
#include "foundation/OperationProgress.h"
#include "foundation/Prompt.h"
#include "view3d/BrowsePathRules.h"
#include "view3d/BrowsePointFile.h"

namespace {

constexpr int kPoints = 100000;
// 100 x 80 at 3 bytes a pixel is 24,000 pixel bytes; each 300-byte row is a multiple of 4, so the
// BMP needs no row padding.
constexpr int kThumbWidth = 100;
constexpr int kThumbHeight = 80;

using Clock = std::chrono::steady_clock;

std::filesystem::path Scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bench-walk-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The folder the scene reports as its project folder; the walk file is written inside it.
std::filesystem::path Project() {
    return Scratch() / "project";
}

// Written once. x runs 0..999 and z 0..99 over a 1000-point grid at a fixed 150 height, and the
// fourth value cycles 0 to 5.999 every 6000 points. For i = 12345 that gives x 345, z 12 and
// 0.345. A failed write ends the program.
std::filesystem::path WalkFile() {
    static const std::filesystem::path path = [] {
        std::filesystem::create_directories(Project());
        BrowsePointList points;
        for (int i = 0; i < kPoints; ++i) {
            points.Append({CameraPose::Set(static_cast<float>(i % 1000), 150.0f,
                                           static_cast<float>(i / 1000), 0.001 * (i % 6000), 0.0),
                           2.0f});
        }
        const std::filesystem::path walk = Project() / "walk.mmv";
        if (!WriteBrowsePointFile(walk, points)) {
            std::fprintf(stderr, "cannot write %s\n", walk.string().c_str());
            std::exit(1);
        }
        return walk;
    }();
    return path;
}

// Little-endian, low byte first: 24054 with 4 bytes goes out as F6 5D 00 00.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A 24-bit bottom-up BMP of the thumbnail size.
const std::string& ThumbnailBytes() {
    // Fields in order: file size 54 + 24000 = 24054, reserved, pixel offset 54, info header size
    // 40, width, a positive height for bottom-up rows, 1 plane and 24 bits. Six zero fields
    // follow, and every pixel byte is 0x80.
    static const std::string bytes = [] {
        const std::uint32_t pixels = kThumbWidth * kThumbHeight * 3;
        std::string out = "BM";
        PutLE(out, 54 + pixels, 4);
        PutLE(out, 0, 4);
        PutLE(out, 54, 4);
        PutLE(out, 40, 4);
        PutLE(out, kThumbWidth, 4);
        PutLE(out, kThumbHeight, 4);
        PutLE(out, 1, 2);
        PutLE(out, 24, 2);
        for (int i = 0; i < 6; ++i) {
            PutLE(out, 0, 4);
        }
        out.append(pixels, '\x80');
        return out;
    }();
    return bytes;
}

class ThumbnailScene : public IBrowsePathScene {
public:
    CameraPose GetCameraPose() override { return m_camera; }
    void MoveCameraAndRender(const CameraPose& pose) override { m_camera = pose; }
    // Counts the call and writes the same BMP at the given path, always reporting success.
    bool SaveThumbnail(const std::string& path) override {
        ++renders;
        std::ofstream(path, std::ios::binary) << ThumbnailBytes();
        return true;
    }
    void ReturnFocusToPlan() override {}
    void SwitchToEditMode() override {}
    std::string GetProjectFolder() const override { return Project().string(); }
    bool TakeAbortRequest() override { return false; }

    int renders = 0;

private:
    CameraPose m_camera = CameraPose::Clear();
};

class NoWindow : public IBrowsePathBarWindow {
public:
    void StartPlayTimer(int) override {}
    void StopPlayTimer() override {}
    void ReloadThumbnails() override {}
    void RefreshBar() override {}
    void SetBarTitle(const std::string&) override {}
    void SetBarEnabled(bool) override {}
    void HideBar() override {}
};

// The moments the program handled its events while the open ran.
struct Answers {
    Clock::time_point start;
    Clock::time_point last;
    double longestGapMs = 0.0;
    int pumps = 0;

    void Pump() {
        const Clock::time_point now = Clock::now();
        // The gap is measured from the previous pump, or from start before the first pump; last
        // then moves up to now.
        longestGapMs =
            std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        ++pumps;
    }
};

class RecordingProgress : public IOperationProgress {
public:
    explicit RecordingProgress(Answers& answers) : m_answers(answers) {}
    // Both a progress step and an explicit keep-responsive call count as moments the program
    // handled its events.
    void StepIt() override { m_answers.Pump(); }
    void KeepResponsive() override { m_answers.Pump(); }

private:
    Answers& m_answers;
};

// Linux only: VmHWM is the process's peak resident set in kB, and stoll skips the spaces after the
// label and stops at " kB". The peak never falls, so a difference is only growth beyond the
// earlier peak. The result is 0 when the line is absent.
std::int64_t PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return 0;
}

// Counts regular files under folder at any depth; errors are reported through error instead of
// throwing.
int CountFiles(const std::filesystem::path& folder) {
    int files = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        files += it->is_regular_file(error) ? 1 : 0;
    }
    return files;
}

struct OpenFigures {
    double wholeMs = 0.0;
    double longestGapMs = 0.0;
    int renders = 0;
    int points = 0;
};

OpenFigures OpenWalk(const std::filesystem::path& work) {
    ThumbnailScene scene;
    NoWindow window;
    CBrowsePathRules rules(scene, window, work);
    Answers answers;
    // Both scoped objects hold for this call only. Every progress window the open asks for records
    // into answers, every message is answered Ok, and every file-name request gets the walk file.
    const CScopedProgressWindowFactory progress(
        [&](const ProgressRequest&) { return std::make_unique<RecordingProgress>(answers); });
    const CScopedPromptHandlers prompts(
        [](const MessageRequest&) { return PromptAnswer::Ok; },
        [](const FileNameRequest&) { return std::optional<std::string>(WalkFile().string()); });
    // start and last are set together just before the open, so the first gap counts from its
    // beginning; the pump after it counts the stretch from the last step to the end.
    answers.start = answers.last = Clock::now();
    rules.OpenPath();
    answers.Pump();
    OpenFigures figures;
    figures.wholeMs =
        std::chrono::duration<double, std::milli>(answers.last - answers.start).count();
    figures.longestGapMs = answers.longestGapMs;
    figures.renders = scene.renders;
    figures.points = rules.GetCount();
    return figures;
}

void BM_OpenOf100000PointsOverReadingAlone(benchmark::State& state) {
    WalkFile();
    // Peaks first, each side once, the read before the open so that the
    // open's figure is what it adds to the read.
    const std::int64_t before = PeakResidentKb();
    const int read = ReadBrowsePointFile(WalkFile()).points.GetCount();
    const std::int64_t afterRead = PeakResidentKb();
    const std::filesystem::path work = Scratch() / "work";
    // The first open writes its files into work, and written counts them afterwards; later opens
    // in the loop reuse the same folder.
    const OpenFigures first = OpenWalk(work);
    const std::int64_t afterOpen = PeakResidentKb();
    // A short read on either side skips the benchmark rather than timing a partial walk.
    if (read != kPoints || first.points != kPoints) {
        state.SkipWithError("the walk was not read whole");
        return;
    }
    const int written = CountFiles(work);

    double longestGapMs = first.longestGapMs;
    bench::InterleavedTimes times;
    for (auto _ : state) {
        OpenFigures open;
        // Each iteration times an open then a read, and the pair goes into times for the ratio.
        const double openMs = bench::TimeMilliseconds([&] { open = OpenWalk(work); });
        const double readMs = bench::TimeMilliseconds(
            [] { benchmark::DoNotOptimize(ReadBrowsePointFile(WalkFile())); });
        longestGapMs = std::max(longestGapMs, open.longestGapMs);
        times.Add(openMs, readMs);
    }
    bench::ReportRatio("walk path open of 100,000 points over the read",
                       times.Report(state, "open", "read"), bench::NoTarget());
    state.counters["longest_unanswered_ms"] = longestGapMs;
    state.counters["thumbnails_rendered"] = first.renders;
    state.counters["files_written"] = written;
    // Counted as the files written times the 24054-byte thumbnail.
    state.counters["bytes_written"] = static_cast<double>(written) * ThumbnailBytes().size();
    state.counters["read_peak_growth_kb"] = static_cast<double>(afterRead - before);
    state.counters["open_peak_growth_kb"] = static_cast<double>(afterOpen - afterRead);
}

BENCHMARK(BM_OpenOf100000PointsOverReadingAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Removes the project, the walk file and every thumbnail after all benchmarks.
    std::filesystem::remove_all(Scratch());
    benchmark::Shutdown();
    return 0;
}
