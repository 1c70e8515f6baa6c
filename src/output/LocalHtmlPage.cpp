/*
 * Turns a local file into UTF-8 HTML for a browser window. A file whose extension is not ".xml" is
 * returned as its own text, converted from code page 950 when it is not valid UTF-8. An XML file
 * is searched for a stylesheet href: with none it is shown escaped inside a pre block; with one,
 * the stylesheet is read from beside the XML file and both are handed to TransformXml with their
 * file: URLs. Every failure returns a message meant for the user, and HtmlPageOfMessage wraps such
 * a message as a page.
 */
#include "output/LocalHtmlPage.h"

#include <libxml/uri.h>
#include <libxml/xmlstring.h>

#include <optional>

#include "foundation/TextFormat.h"
#include "output/XslTransform.h"
#include "platform/fs/RegularFile.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/Cp950.h"

namespace {

// Only &, < and > are replaced, so the result fits element content but not attribute values; for
// example "a<b & c" becomes "a&lt;b &amp; c".
std::string EscapedForHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// xmlCheckUTF8 reads through c_str() only up to the first NUL, so the find rejects embedded NULs
// that would otherwise hide the bytes after them from the check.
bool IsUtf8(const std::string& bytes) {
    return xmlCheckUTF8(reinterpret_cast<const xmlChar*>(bytes.c_str())) != 0 &&
           bytes.find('\0') == std::string::npos;
}

std::string AsUtf8(const std::string& bytes) {
    return IsUtf8(bytes) ? bytes : text::Cp950ToUtf8Lenient(bytes);
}

// The local file the href names, relative to the XML file's folder.
pfs::Result<std::filesystem::path> StylesheetPath(const std::string& href,
                                                  const std::filesystem::path& xmlPath) {
    const std::optional<std::string> named = LocalPathOfUrl(href);
    if (!named) {
        return pfs::Failure{"「" + xmlPath.string() + "」指定的樣式表「" + href +
                            "」不是本機檔案，無法使用。"};
    }
    const std::filesystem::path path(*named);
    // A relative href is taken from the XML file's folder: "style.xsl" with "/data/a.xml" gives
    // "/data/style.xsl"; an absolute path is used unchanged.
    return path.is_absolute() ? path : xmlPath.parent_path() / path;
}

}  // namespace

std::string HtmlPageOfMessage(const std::string& text) {
    return "<html><head><meta charset=\"UTF-8\"></head><body><p>" + EscapedForHtml(text) +
           "</p></body></html>";
}

std::string LocalFileUrl(const std::filesystem::path& path) {
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    xmlChar* escaped = xmlURIEscapeStr(BAD_CAST absolute.c_str(), BAD_CAST "/");
    std::string url = "file://";
    if (escaped != nullptr) {
        url += reinterpret_cast<const char*>(escaped);
        // xmlURIEscapeStr allocates with libxml's allocator, so the copy is taken before xmlFree
        // releases it.
        xmlFree(escaped);
    }
    return url;
}

pfs::Result<std::string> LoadLocalHtmlPage(const std::filesystem::path& path) {
    pfs::Result<std::string> bytes = pfs::ReadWholeFile(path, pfs::kTextFileLimit);
    if (!bytes) {
        return pfs::Failure{bytes.Error()};
    }
    // The comparison ignores ASCII case, so "A.XML" is transformed while ".htm", ".txt" or no
    // extension at all are returned as text.
    if (!text::EqualsIgnoreAsciiCase(path.extension().string(), ".xml")) {
        return AsUtf8(bytes.Value());
    }
    const std::string xmlUrl = LocalFileUrl(path);
    pfs::Result<std::string> href = FindStylesheetHref(bytes.Value(), xmlUrl);
    if (!href) {
        return pfs::Failure{href.Error()};
    }
    // An empty href means no stylesheet was named; the raw XML is escaped so its tags appear as
    // text.
    if (href.Value().empty()) {
        return "<html><head><meta charset=\"UTF-8\"></head><body><pre>" +
               EscapedForHtml(AsUtf8(bytes.Value())) + "</pre></body></html>";
    }
    pfs::Result<std::filesystem::path> sheetPath = StylesheetPath(href.Value(), path);
    if (!sheetPath) {
        return pfs::Failure{sheetPath.Error()};
    }
    pfs::Result<std::string> sheet = pfs::ReadWholeFile(sheetPath.Value(), pfs::kTextFileLimit);
    if (!sheet) {
        // The message names the XML file that asked for the stylesheet, followed by the read
        // error.
        return pfs::Failure{FormatString("找不到「%s」指定的樣式表：%s", path.string().c_str(),
                                         sheet.Error().c_str())};
    }
    // Each document goes with its own file: URL so references inside either can be resolved from
    // its folder.
    return TransformXml(bytes.Value(), xmlUrl, sheet.Value(), LocalFileUrl(sheetPath.Value()));
}
