// A worksheet text file opened and read row by row. The first byte picks the
// separator, the rest is the file. Every row within the table must read, and
// no row may hold more cells than the table's width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzInputFile.h"
#include "output/WorksheetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const char* const kSeparators[] = {",;.?", ",", "\"", ""};
    const char* separator = kSeparators[data[0] % std::size(kSeparators)];
    const std::string path = WriteFuzzInput("input.csv", data + 1, size - 1).string();
    CWorksheetFile sheet(path, separator, false);
    std::vector<std::string> cells;
    for (int row = 1; row <= sheet.GetTotalRows(); ++row) {
        if (!sheet.ReadRow(cells) || cells.empty() ||
            cells.size() > static_cast<std::size_t>(sheet.GetTotalColumns()))
            std::abort();
    }
    if (sheet.ReadRow(cells))
        std::abort();
    return 0;
}
