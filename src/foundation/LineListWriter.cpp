#include "foundation/LineListWriter.h"

#include "platform/fs/AtomicFileWriter.h"

int CLineListWriter::WriteFile(const std::filesystem::path& path,
                               const std::vector<std::string>* lines) {
    pfs::AtomicFileWriter writer(path);
    if (lines != nullptr) {
        for (const std::string& line : *lines) {
            writer.Write(line);
            writer.Write("\r\n");
        }
    }
    return writer.Commit().Ok() ? 1 : 0;
}
