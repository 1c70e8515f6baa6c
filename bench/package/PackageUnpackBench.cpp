// A design package of about 50 MB (a design, BMP textures, packaged models)
// in each coding method, timed two ways against a baseline measured in the
// same run:
// - unpacked into a folder, against decoding the same container into memory
//   alone (the unpacker's own cost is the difference; at most 1.3);
// - decoded through 4096-byte reads, against one whole read (the cost of
//   small reads; at most 1.1).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "PackageWriter.h"
#include "foundation/CompressFile.h"
#include "foundation/PackageUnpacker.h"
#include "objects/ModelPackageWriter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTextures = 20;
constexpr int kModels = 12;
constexpr int kIterations = 5;

// Made once, on the first call, by the static initializer: mkdtemp replaces the XXXXXX with a
// unique name and creates the folder. Later calls return the same path, and main removes the
// folder after every run. If the folder cannot be made, the process exits, since no benchmark
// could run without it.
fs::path WorkFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "bench-package-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        return fs::path(pattern);
    }();
    return folder;
}

// Writes the value little-endian, lowest byte first; 0x12345678 goes out as 78 56 34 12.
void Put32(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// A 24-bit picture with grain and noise, as a scanned wood or stone texture.
std::string Texture(int width, int height, int seed) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 1024 gives 3072, and a width of 5
    // gives 15, rounded up to 16.
    const int row = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    // The file length is the 14-byte file header plus the 40-byte info header (54 in all), then
    // the pixel rows.
    Put32(bytes, static_cast<std::uint32_t>(54 + row * height));
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, static_cast<std::uint32_t>(width));
    Put32(bytes, static_cast<std::uint32_t>(height));
    // Planes (1) sit in the low 16 bits and bits per pixel (24) in the high 16, so one 32-bit
    // write fills both fields.
    Put32(bytes, 1 | 24 << 16);
    Put32(bytes, 0);
    Put32(bytes, static_cast<std::uint32_t>(row * height));
    // The horizontal and vertical pixels per metre take 2835; the colours-used and
    // important-colours counts take 0.
    for (int i = 0; i < 4; ++i) {
        Put32(bytes, i < 2 ? 2835 : 0);
    }
    // Each seed gives its own starting state, so the textures' noise differs from one to the next.
    std::uint32_t noise = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const double grain = 40.0 * std::sin(x * 0.05 + 6.0 * std::sin(y * 0.01 + seed));
            // The top 4 bits of the linear congruential step give a jitter of 0 to 15.
            const int jitter = static_cast<int>(noise >> 28);
            // Pixels are stored blue, green, red, so blue stays the darkest channel and red the
            // brightest.
            bytes.push_back(static_cast<char>(60 + grain / 2 + jitter));
            bytes.push_back(static_cast<char>(100 + grain + jitter));
            bytes.push_back(static_cast<char>(150 + grain + jitter));
        }
        // No padding is needed for the widths used here (1024 × 3 and 256 × 3 are multiples of 4),
        // but other widths still give valid rows.
        bytes.append(static_cast<std::size_t>(row - width * 3), '\0');
    }
    return bytes;
}

// A .x text mesh of a curved grid.
std::vector<std::uint8_t> Mesh(int side, int seed) {
    // The text .x mesh declares its vertex count first: side × side, which is 22,500 for a side of
    // 150.
    std::string text = "xof 0303txt 0032\nMesh {\n " + std::to_string(side * side) + ";\n";
    char line[96];
    for (int i = 0; i < side * side; ++i) {
        const double x = i % side;
        const double z = i / side;
        std::snprintf(line, sizeof line, " %.6f;%.6f;%.6f;%s\n", x * 1.5,
                      10.0 * std::sin(x * 0.1 + seed) * std::cos(z * 0.07), z * 1.5,
                      i + 1 < side * side ? "," : ";");
        text += line;
    }
    // There is one quad per grid cell: (150 − 1)² = 22,201 faces.
    text += " " + std::to_string((side - 1) * (side - 1)) + ";\n";
    for (int y = 0; y + 1 < side; ++y) {
        for (int x = 0; x + 1 < side; ++x) {
            const int a = y * side + x;
            std::snprintf(line, sizeof line, " 4;%d,%d,%d,%d;%s\n", a, a + 1, a + side + 1,
                          a + side, y + 2 < side || x + 2 < side ? "," : ";");
            text += line;
        }
    }
    text += "}\n";
    return {text.begin(), text.end()};
}

// A packaged model holding a 150 × 150 vertex mesh and one 256 × 256 texture. A failed encode ends
// the process.
std::string Model(int seed) {
    PackagedModelContents contents;
    contents.name = "model" + std::to_string(seed);
    contents.mesh = Mesh(150, seed);
    const std::string image = Texture(256, 256, 100 + seed);
    contents.textures.push_back({"skin.bmp", std::make_shared<const std::vector<std::uint8_t>>(
                                                 image.begin(), image.end())});
    std::string file;
    std::string error;
    if (!EncodeModelPackage(contents, &file, &error)) {
        std::fprintf(stderr, "the model did not encode: %s\n", error.c_str());
        std::exit(1);
    }
    return file;
}

// A design file's bulk: records of coordinates and names.
std::string Design() {
    // Each of the 60,000 records is four floats (16 bytes) followed by a name cycling through
    // wall0 to wall49, which comes to roughly 1.3 MB.
    std::string bytes = "6.05 design";
    for (int i = 0; i < 60000; ++i) {
        const float values[] = {i * 0.5f, 250.0f, std::sin(i * 0.01f) * 300.0f, 7.5f};
        // The floats are copied in the machine's own byte order.
        bytes.append(reinterpret_cast<const char*>(values), sizeof values);
        bytes += "wall" + std::to_string(i % 50);
    }
    return bytes;
}

// Built once and shared by every method's package. CheckSize compares each decode against this
// length. Each folder entry comes before the files that name it, with backslashes separating the
// path parts.
const std::string& Content() {
    static const std::string content = [] {
        std::vector<PackageEntry> entries = {PackageFile("客廳.dg6", Design()),
                                             PackageFolder("STexture"), PackageFolder("SModel")};
        for (int i = 0; i < kTextures; ++i) {
            entries.push_back(
                PackageFile("STexture\\wood" + std::to_string(i) + ".bmp", Texture(1024, 512, i)));
        }
        for (int i = 0; i < kModels; ++i) {
            entries.push_back(PackageFile("SModel\\chair" + std::to_string(i) + ".qvx", Model(i)));
        }
        return EncodePackageContent(entries);
    }();
    return content;
}

// The package of each method, written once.
const fs::path& Package(int method) {
    // Filled on the first request for each method, so both benchmarks and all their iterations
    // reuse one file per method.
    static std::map<int, fs::path> packages;
    auto found = packages.find(method);
    if (found == packages.end()) {
        const fs::path path = WorkFolder() / ("package" + std::to_string(method) + ".sca6");
        if (!WritePackageBytes(path, method, Content())) {
            std::fprintf(stderr, "the package did not write\n");
            std::exit(1);
        }
        found = packages.emplace(method, path).first;
    }
    return found->second;
}

// Decodes the whole container into memory in reads of chunk bytes (0: one
// read of its whole length).
std::size_t Decode(const fs::path& path, std::size_t chunk) {
    std::unique_ptr<CCompressFile> stream = CreateCompressFile(path, -1);
    if (!stream->Open(path, CCompressFile::modeRead)) {
        std::exit(1);
    }
    // The buffer is sized from the length the stream reports, so a wrong length makes CheckSize
    // fail.
    std::vector<std::uint8_t> content(stream->GetUncompressedLength());
    if (chunk == 0) {
        return stream->Read(content.data(), content.size());
    }
    // The loop stops on a zero-length read. A stream that ends early then returns less than the
    // full length instead of looping forever.
    std::size_t done = 0;
    while (done < content.size()) {
        const std::size_t got =
            stream->Read(content.data() + done, std::min(chunk, content.size() - done));
        done += got;
        if (got == 0) {
            break;
        }
    }
    return done;
}

// Exiting on a mismatch means a decode that came up short can never report a timing.
void CheckSize(std::size_t decoded) {
    if (decoded != Content().size()) {
        std::fprintf(stderr, "decoded %zu bytes of %zu\n", decoded, Content().size());
        std::exit(1);
    }
}

// The coding method a benchmark argument stands for.
std::string MethodName(std::int64_t method) {
    // Any argument besides −1, 0 and 1 is named LZW; DenseRange passes only −1 to 2.
    switch (method) {
        case -1:
            return "stored";
        case 0:
            return "Huffman";
        case 1:
            return "LZSS";
        default:
            return "LZW";
    }
}

void BM_UnpackOverDecode(benchmark::State& state) {
    const fs::path& package = Package(static_cast<int>(state.range(0)));
    const fs::path destination = WorkFolder() / "unpacked";
    bench::InterleavedTimes times;
    for (auto _ : state) {
        // Each unpack starts from an empty destination. On the first pass the folder does not
        // exist yet, and remove_all just returns 0.
        fs::remove_all(destination);
        int result = 0;
        // Unpack and decode are timed back to back, and the result checks come after both so they
        // stay outside the timings. The decode baseline is one whole read, so the ratio isolates
        // the unpacker's writing of files.
        const double unpack = bench::TimeMilliseconds(
            [&] { result = UnpackPackageFile(destination.string(), package.string()); });
        std::size_t decoded = 0;
        const double decode = bench::TimeMilliseconds([&] { decoded = Decode(package, 0); });
        if (result != 1) {
            std::fprintf(stderr, "the package did not unpack\n");
            std::exit(1);
        }
        CheckSize(decoded);
        times.Add(unpack, decode);
    }
    fs::remove_all(destination);
    // This counts the decoded content in millions of bytes, not the size of the package file.
    state.counters["MB"] = static_cast<double>(Content().size()) / 1e6;
    bench::ReportRatio("unpack of a 50 MB package, " + MethodName(state.range(0)),
                       times.Report(state, "unpack", "decode"), bench::AtMost(1.3));
}

void BM_SmallReadsOverOneRead(benchmark::State& state) {
    const fs::path& package = Package(static_cast<int>(state.range(0)));
    bench::InterleavedTimes times;
    for (auto _ : state) {
        std::size_t small = 0;
        std::size_t whole = 0;
        // Small reads and one whole read run in turn within each iteration, so a change in the
        // machine's load hits both alike.
        const double a = bench::TimeMilliseconds([&] { small = Decode(package, 4096); });
        const double b = bench::TimeMilliseconds([&] { whole = Decode(package, 0); });
        CheckSize(small);
        CheckSize(whole);
        times.Add(a, b);
    }
    bench::ReportRatio("4096-byte reads of a 50 MB package, " + MethodName(state.range(0)),
                       times.Report(state, "reads4096", "oneRead"), bench::AtMost(1.1));
}

// Methods: -1 stored, 0 Huffman, 1 LZSS, 2 LZW.
BENCHMARK(BM_UnpackOverDecode)
    ->ArgName("method")
    ->DenseRange(-1, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseRealTime();
// DenseRange(−1, 2) registers four runs, one per coding method, each for a fixed five iterations.
BENCHMARK(BM_SmallReadsOverOneRead)
    ->ArgName("method")
    ->DenseRange(-1, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseRealTime();

}  // namespace

// A hand-written main instead of BENCHMARK_MAIN lets the work folder be deleted after every
// benchmark has run. Initialize takes the benchmark flags out of argc and argv.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    fs::remove_all(WorkFolder());
    benchmark::Shutdown();
    return 0;
}
