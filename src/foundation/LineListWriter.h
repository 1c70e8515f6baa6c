#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes a list of texts as a new file, one CR LF line each; a null list
// gives an empty file. The file is replaced whole or left as it was: 0 when
// it could not be written, GetLastError then telling why.
class CLineListWriter {
public:
    int WriteFile(const std::filesystem::path& path, const std::vector<std::string>* lines);

    const std::string& GetLastError() const { return m_lastError; }

private:
    std::string m_lastError;
};
