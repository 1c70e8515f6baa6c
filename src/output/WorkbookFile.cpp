/*
 * Writes a one-sheet workbook by having the workbook module write it to a scratch file, reading
 * those bytes back and replacing the target through WriteFileAtomically. A failure at an earlier
 * step returns before the target is touched. FitWorkbookSheetName trims a UTF-8 name to the 31
 * characters a sheet name allows.
 */
#include "output/WorkbookFile.h"

#include "platform/fs/AtomicFileWriter.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/ScratchFile.h"
#include "platform/fs/ScratchNames.h"
#include "platform/workbook/WorkbookWriter.h"

namespace {

constexpr std::size_t kMaxSheetNameCharacters = 31;

}  // namespace

pfs::Result<void> WriteWorkbookFile(const std::filesystem::path& path, const std::string& sheetName,
                                    const WorkbookRows& rows) {
    pfs::ScratchFile scratch(pfs::scratch_names::kSheet);
    if (scratch.Path().empty())
        return pfs::Failure{"無法建立暫存檔案。"};
    if (std::string reason;
        !workbook::WriteWorkbookThroughModule(scratch.Path(), sheetName, rows, reason))
        return pfs::Failure{reason};
    const pfs::Result<std::string> bytes =
        pfs::ReadWholeFile(scratch.Path(), pfs::kBinaryFileLimit);
    if (!bytes)
        return pfs::Failure{bytes.Error()};
    return pfs::WriteFileAtomically(path, bytes.Value());
}

std::string FitWorkbookSheetName(const std::string& name) {
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls just
    // before the lead byte of the 32nd character, so a multibyte character is never split.
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 &&
            ++characters > kMaxSheetNameCharacters)
            return name.substr(0, i);
    }
    return name;
}
