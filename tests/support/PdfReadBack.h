#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// What a written PDF holds, read back with poppler's command-line tools.

// The standard output of a command of poppler's tools.
inline std::string PopplerOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        pclose(pipe);
    }
    return text;
}

inline int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = PopplerOutput("/usr/bin/pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The text of the pages first .. last (all when 0).
inline std::string PdfText(const std::filesystem::path& pdf, int first = 0, int last = 0) {
    std::string range;
    if (first > 0) {
        range = " -f " + std::to_string(first) + " -l " + std::to_string(last);
    }
    return PopplerOutput("/usr/bin/pdftotext -enc UTF-8" + range + " '" + pdf.string() + "' -");
}

// A page rendered at dpi as 8-bit grey pixels, rows top-down.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    unsigned char At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline GreyPage RenderPdfPage(const std::filesystem::path& pdf, int page, int dpi) {
    GreyPage result;
    const std::string bytes = PopplerOutput("/usr/bin/pdftoppm -gray -r " + std::to_string(dpi) +
                                            " -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " '" + pdf.string() + "'");
    // "P5\n<w> <h>\n255\n" then the pixels.
    int width = 0;
    int height = 0;
    int maxValue = 0;
    int headerLength = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &width, &height, &maxValue, &headerLength) !=
            3 ||
        width <= 0 || height <= 0) {
        return result;
    }
    const size_t start = size_t(headerLength) + 1;
    if (bytes.size() < start + size_t(width) * height) {
        return result;
    }
    result.width = width;
    result.height = height;
    result.pixels.assign(bytes.begin() + ptrdiff_t(start),
                         bytes.begin() + ptrdiff_t(start + size_t(width) * height));
    return result;
}
