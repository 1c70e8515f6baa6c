/*
 * Extends the design file dialog with a preview and an information list. A selection records the
 * path. For a design file, OnFileNameChange then reloads the bitmap beside it, and OnInfoCheck
 * rebuilds the list. When the box is ticked, the list holds the show name, designer and wrapped
 * introduction from the first catalogue that lists the design. OnPaint draws the picture into the
 * rectangle set by OnInitDone or OnSize.
 */
#include "document/DesignOpenDlg.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "document/ShowEntryLookup.h"
#include "foundation/FileTypes.h"
#include "foundation/PathUtils.h"
#include "foundation/Prompt.h"
#include "platform/draw/Brush.h"
#include "platform/draw/DrawContext.h"
#include "platform/text/Cp950.h"

namespace {

std::size_t Utf8SequenceLength(unsigned char lead) {
    // The length comes from the lead byte alone: a continuation byte (0x80 to 0xBF) reached as a
    // lead counts as 2, and the caller clips any length to the bytes left.
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Lines of at most maxBytes bytes in the file's encoding. A character that
// would straddle the end of a line starts the next one whole.
std::vector<std::string> SplitIntoEncodedLines(const std::string& text, std::size_t maxBytes) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineBytes = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length =
            std::min(Utf8SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view character(text.data() + at, length);
        // A character with no code page 950 form counts as 1 byte when it is one byte long and 2
        // otherwise. E.g. with maxBytes 34, seventeen 2-byte characters fill a line and the
        // eighteenth starts the next one.
        const std::size_t bytes = text::Cp950Length(character).value_or(length == 1 ? 1 : 2);
        // A line is broken only when it already holds something, so a character wider than
        // maxBytes forms a line of its own instead of leaving an empty one.
        if (lineBytes + bytes > maxBytes && !line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            lineBytes = 0;
        }
        line += character;
        lineBytes += bytes;
        at += length;
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; such a path simply
    // counts as not a file.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

CDesignOpenDlg::CDesignOpenDlg(std::string programFolder)
    : m_programFolder(std::move(programFolder)) {}

std::optional<std::string> CDesignOpenDlg::DoModal(const std::string& folder) {
    FileNameRequest request;
    request.filter = kFilter;
    request.folder = folder;
    request.extras = this;
    return AskNonEmptyFileName(request);
}

void CDesignOpenDlg::OnInitDone(const draw::Rect& preview) {
    m_preview = preview;
    OnInfoCheck();
}

void CDesignOpenDlg::OnSelectionChange(const std::string& path, int) {
    m_selectedPath = path;
    OnFileNameChange();
}

void CDesignOpenDlg::OnFileNameChange() {
    // A selection of any other file type leaves the previous picture and list as they were.
    if (GetFileTypeByExtension(m_selectedPath) != kFileTypeDesign) {
        return;
    }
    m_picture.Free();
    // The preview is the same name with a .bmp extension; when that file is absent the picture
    // stays freed and OnPaint shows only grey.
    const std::string picture = ChangePathExtension(m_selectedPath, ".bmp");
    if (IsRegularFile(picture)) {
        m_picture.LoadFromFile(picture);
    }
    OnInfoCheck();
}

void CDesignOpenDlg::SetInfoCheck(int check) {
    m_infoCheck = check != 0 ? 1 : 0;
    OnInfoCheck();
}

void CDesignOpenDlg::OnInfoCheck() {
    m_infoListEnabled = m_infoCheck != 0;
    m_infoLines.clear();
    if (m_infoCheck != 0) {
        ShowDesignInfo(m_selectedPath);
    } else {
        m_infoLines.emplace_back(kNoInfoLine);
    }
}

void CDesignOpenDlg::ShowDesignInfo(const std::string& path) {
    // OnInfoCheck has already cleared the list, so a path that is not a regular file leaves it
    // empty.
    if (!IsRegularFile(path)) {
        return;
    }
    struct Catalogue {
        const char* folder;
        const char* pattern;
    };
    // Search order: the built-in showcase, then the user's show groups, then the user's ungrouped
    // designs.
    static constexpr Catalogue kCatalogues[] = {
        {"Show/", "S*_Show.ini"}, {"Mydesign/", "S*_Show.ini"}, {"Mydesign/", "NonGroup.ini"}};
    std::optional<ShowCatalogEntry> found;
    for (const Catalogue& catalogue : kCatalogues) {
        found = FindShowEntry(m_programFolder + catalogue.folder, catalogue.pattern, path,
                              m_programFolder);
        if (found) {
            break;
        }
    }
    // A design that no catalogue lists still gets placeholder name, designer and introduction
    // lines.
    const ShowCatalogEntry entry =
        found ? std::move(*found)
              : ShowCatalogEntry{"", "default name", "default designer", "default intro"};
    m_infoLines.push_back(entry.showName);
    m_infoLines.push_back(entry.designer);
    for (std::string& line : SplitIntoEncodedLines(entry.intro, kIntroLineBytes)) {
        m_infoLines.push_back(std::move(line));
    }
}

void CDesignOpenDlg::OnPaint(draw::DrawContext& dc) {
    dc.FillRect(m_preview, draw::Brush::Solid(draw::Rgb(192, 192, 192)));
    if (m_picture.HasImage()) {
        m_picture.SetPosition(m_preview.left, m_preview.top);
        m_picture.Draw(dc, m_preview.Width(), m_preview.Height(), false);
    }
}
