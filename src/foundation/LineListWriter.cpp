/*
 * Writes each text, then CR LF, to one atomic writer and commits it once, so success and the error
 * text come only from the commit.
 */
#include "foundation/LineListWriter.h"

#include "platform/fs/AtomicFileWriter.h"

int CLineListWriter::WriteFile(const std::filesystem::path& path,
                               const std::vector<std::string>* lines) {
    // Cleared first, so a success leaves no error behind from an earlier call.
    m_lastError.clear();
    pfs::AtomicFileWriter writer(path);
    if (lines != nullptr) {
        for (const std::string& line : *lines) {
            writer.Write(line);
            writer.Write("\r\n");
        }
    }
    const pfs::Result<void> written = writer.Commit();
    if (!written.Ok()) {
        m_lastError = written.Error();
        return 0;
    }
    return 1;
}
