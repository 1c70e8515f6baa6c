// A page laid out by a stylesheet, both from the input: the XML, a line
// holding "\0XSL\0", then the stylesheet. The XML's stylesheet instruction is
// read too. Whatever the stylesheet does, it must not write beside the page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzInputFile.h"
#include "output/XslTransform.h"

namespace {

constexpr std::string_view kSeparator("\n\0XSL\0\n", 7);
// Pages and stylesheets are small; large inputs only slow the search.
constexpr std::size_t kInputLimit = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kInputLimit) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t at = input.find(kSeparator);
    const std::string_view xml = input.substr(0, at);
    const std::string_view sheet =
        at == std::string_view::npos ? std::string_view() : input.substr(at + kSeparator.size());
    const std::filesystem::path folder = FuzzScratchFolder() / "xsl";
    std::filesystem::create_directories(folder);
    const std::string base = "file://" + folder.string() + "/";
    (void)FindStylesheetHref(xml, base + "page.xml");
    (void)TransformXml(xml, base + "page.xml", sheet, base + "page.xsl");
    // Any href of xsl:document resolves into this folder or is absolute.
    if (!std::filesystem::is_empty(folder)) {
        std::abort();
    }
    return 0;
}
