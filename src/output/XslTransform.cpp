#include "output/XslTransform.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>

#include "foundation/TextFormat.h"
#include "platform/fs/RegularFile.h"
#include "platform/text/AsciiCase.h"

namespace {

// The estimate's stylesheet needs a few thousand; this leaves room for any
// reasonable page while ending a runaway one within seconds.
constexpr unsigned long kXPathOperationLimit = 5'000'000;
constexpr int kTemplateDepthLimit = 1000;
// Neither the parser nor the loaders may fetch anything or expand entities
// from outside the text.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
// libxml2 takes sizes as int.
constexpr std::size_t kParserSizeLimit = std::size_t{1} << 30;
constexpr int kRefusedLoadOptions = XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR |
                                    XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE;

// Every document a stylesheet loads (xsl:import, xsl:include, document())
// comes through here: a regular local file within the text file bound, read
// by the guarded reader (a device or a pipe would block or never end), and
// parsed as the texts are. Loaded the way libxslt's own loader does, into
// the dictionary of the stylesheet.
xmlDocPtr LoadLocalDocument(const xmlChar* uri, xmlDictPtr dict, int options, void*, xsltLoadType) {
    const std::optional<std::string> path =
        uri != nullptr ? LocalPathOfUrl(reinterpret_cast<const char*>(uri)) : std::nullopt;
    if (!path) {
        return nullptr;
    }
    pfs::Result<std::string> bytes = pfs::ReadWholeFile(*path, pfs::kTextFileLimit);
    if (!bytes || bytes.Value().size() >= kParserSizeLimit) {
        return nullptr;
    }
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (parser == nullptr) {
        return nullptr;
    }
    if (dict != nullptr) {
        if (parser->dict != nullptr) {
            xmlDictFree(parser->dict);
        }
        parser->dict = dict;
        xmlDictReference(dict);
    }
    xmlCtxtUseOptions(parser, (options & ~kRefusedLoadOptions) | kParseOptions);
    const std::string& text = bytes.Value();
    xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateMem(
        text.data(), static_cast<int>(text.size()), XML_CHAR_ENCODING_NONE);
    xmlParserInputPtr input =
        buffer != nullptr ? xmlNewIOInputStream(parser, buffer, XML_CHAR_ENCODING_NONE) : nullptr;
    if (input == nullptr) {
        if (buffer != nullptr) {
            xmlFreeParserInputBuffer(buffer);
        }
        xmlFreeParserCtxt(parser);
        return nullptr;
    }
    // The document's URL, against which its own references resolve.
    input->filename = reinterpret_cast<const char*>(xmlStrdup(uri));
    inputPush(parser, input);
    xmlParseDocument(parser);
    xmlDocPtr doc = parser->myDoc;
    parser->myDoc = nullptr;
    if (!parser->wellFormed) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(parser);
    return doc;
}

xsltSecurityPrefsPtr g_securityPrefs = nullptr;

void SetUpOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // The program's Big5 files are CP950, a superset the strict Big5
        // converter refuses.
        xmlAddEncodingAlias("CP950", "BIG5");
        xsltSetLoaderFunc(LoadLocalDocument);
        g_securityPrefs = xsltNewSecurityPrefs();
        for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                          XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
            xsltSetSecurityPrefs(g_securityPrefs, option, xsltSecurityForbid);
        }
        // Imports are checked against the default while a stylesheet is
        // compiled, before any transform context exists.
        xsltSetDefaultSecurityPrefs(g_securityPrefs);
    });
}

// Collects what libxml2 and libxslt report while it lives, instead of their
// printing it on stderr. The first two reports are what the user is told:
// libxslt puts where the fault is before what it is.
class CErrorCollector {
public:
    CErrorCollector() {
        xmlSetStructuredErrorFunc(this, &CErrorCollector::OnXmlError);
        // XPath reports some faults through the generic channel.
        xmlSetGenericErrorFunc(this, &CErrorCollector::OnFormatted);
        xsltSetGenericErrorFunc(this, &CErrorCollector::OnFormatted);
    }
    ~CErrorCollector() {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    CErrorCollector(const CErrorCollector&) = delete;
    CErrorCollector& operator=(const CErrorCollector&) = delete;

    std::string Reported(std::string_view fallback) const {
        return m_reported.empty() ? std::string(fallback) : m_reported;
    }

private:
    void Add(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        if (text.empty() || m_count == 2) {
            return;
        }
        m_reported += (m_count++ == 0 ? "" : "；") + text;
    }
    static void OnXmlError(void* self, xmlErrorPtr error) {
        if (error != nullptr && error->message != nullptr) {
            std::string text = error->message;
            if (error->line > 0) {
                text += FormatString(" (第 %d 行)", error->line);
            }
            static_cast<CErrorCollector*>(self)->Add(std::move(text));
        }
    }
    static void OnFormatted(void* self, const char* format, ...) {
        char buffer[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        static_cast<CErrorCollector*>(self)->Add(buffer);
    }

    std::string m_reported;
    int m_count = 0;
};

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;
struct SheetFree {
    void operator()(xsltStylesheet* sheet) const { xsltFreeStylesheet(sheet); }
};
using SheetPtr = std::unique_ptr<xsltStylesheet, SheetFree>;
struct ContextFree {
    void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
using ContextPtr = std::unique_ptr<xsltTransformContext, ContextFree>;

DocPtr Parse(std::string_view text, std::string_view url) {
    return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()),
                                std::string(url).c_str(), nullptr, kParseOptions));
}

bool FitsParser(std::string_view text) {
    return text.size() < kParserSizeLimit;
}

// The pseudo-attribute's value in an xml-stylesheet instruction's text.
std::string PseudoAttribute(std::string_view content, std::string_view name) {
    std::size_t at = 0;
    while ((at = content.find(name, at)) != std::string_view::npos) {
        const bool starts = at == 0 || content[at - 1] == ' ' || content[at - 1] == '\t' ||
                            content[at - 1] == '\n' || content[at - 1] == '\r';
        std::size_t next = at + name.size();
        while (next < content.size() && (content[next] == ' ' || content[next] == '\t')) {
            ++next;
        }
        if (starts && next < content.size() && content[next] == '=') {
            ++next;
            while (next < content.size() && (content[next] == ' ' || content[next] == '\t')) {
                ++next;
            }
            if (next < content.size() && (content[next] == '\'' || content[next] == '"')) {
                const std::size_t end = content.find(content[next], next + 1);
                if (end != std::string_view::npos) {
                    return std::string(content.substr(next + 1, end - next - 1));
                }
            }
            return {};
        }
        at += name.size();
    }
    return {};
}

}  // namespace

std::optional<std::string> LocalPathOfUrl(std::string_view url) {
    const std::string text(url);
    std::unique_ptr<xmlURI, decltype(&xmlFreeURI)> parsed(xmlParseURI(text.c_str()), xmlFreeURI);
    if (!parsed || parsed->path == nullptr || parsed->path[0] == '\0') {
        return std::nullopt;
    }
    const std::string server = parsed->server != nullptr ? parsed->server : "";
    const bool local =
        parsed->scheme == nullptr || (text::EqualsIgnoreAsciiCase(parsed->scheme, "file") &&
                                      (server.empty() || server == "localhost"));
    if (!local) {
        return std::nullopt;
    }
    return std::string(parsed->path);
}

pfs::Result<std::string> FindStylesheetHref(std::string_view xml, std::string_view xmlUrl) {
    SetUpOnce();
    CErrorCollector errors;
    DocPtr doc = FitsParser(xml) ? Parse(xml, xmlUrl) : nullptr;
    if (!doc) {
        return pfs::Failure{FormatString("「%s」不是正確的 XML 文件：%s",
                                         std::string(xmlUrl).c_str(),
                                         errors.Reported("無法解析").c_str())};
    }
    // The instructions come before the document element.
    for (xmlNode* node = doc->children; node != nullptr; node = node->next) {
        if (node->type != XML_PI_NODE || node->name == nullptr ||
            xmlStrcmp(node->name, BAD_CAST "xml-stylesheet") != 0 || node->content == nullptr) {
            continue;
        }
        const std::string_view content = reinterpret_cast<const char*>(node->content);
        const std::string type = PseudoAttribute(content, "type");
        if (!type.empty() && type != "text/xsl" && type != "text/xml" &&
            type != "application/xml" && type != "application/xslt+xml") {
            continue;
        }
        return PseudoAttribute(content, "href");
    }
    return std::string();
}

pfs::Result<std::string> TransformXml(std::string_view xml, std::string_view xmlUrl,
                                      std::string_view stylesheet, std::string_view stylesheetUrl) {
    SetUpOnce();
    CErrorCollector errors;
    const std::string sheetName(stylesheetUrl);
    const std::string xmlName(xmlUrl);
    DocPtr sheetDoc = FitsParser(stylesheet) ? Parse(stylesheet, stylesheetUrl) : nullptr;
    SheetPtr sheet(sheetDoc ? xsltParseStylesheetDoc(sheetDoc.get()) : nullptr);
    if (sheet) {
        // The stylesheet owns its document from here.
        sheetDoc.release();
    } else {
        return pfs::Failure{FormatString("樣式表「%s」無法使用：%s", sheetName.c_str(),
                                         errors.Reported("不是正確的 XSLT 樣式表").c_str())};
    }
    DocPtr doc = FitsParser(xml) ? Parse(xml, xmlUrl) : nullptr;
    if (!doc) {
        return pfs::Failure{FormatString("「%s」不是正確的 XML 文件：%s", xmlName.c_str(),
                                         errors.Reported("無法解析").c_str())};
    }
    ContextPtr context(xsltNewTransformContext(sheet.get(), doc.get()));
    if (!context) {
        return pfs::Failure{"記憶體不足，無法轉換「" + xmlName + "」。"};
    }
    xsltSetCtxtSecurityPrefs(g_securityPrefs, context.get());
    xsltSetCtxtParseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOCDATA);
    context->maxTemplateDepth = kTemplateDepthLimit;
    if (context->xpathCtxt != nullptr) {
        context->xpathCtxt->opLimit = kXPathOperationLimit;
        context->xpathCtxt->opCount = 0;
    }
    DocPtr result(
        xsltApplyStylesheetUser(sheet.get(), doc.get(), nullptr, nullptr, nullptr, context.get()));
    if (!result || context->state != XSLT_STATE_OK) {
        return pfs::Failure{FormatString("無法以樣式表「%s」轉換「%s」：%s", sheetName.c_str(),
                                         xmlName.c_str(), errors.Reported("轉換中止").c_str())};
    }
    // The page is handed on as UTF-8 whatever the stylesheet asks for; the
    // HTML writer puts the matching charset into the page's head.
    xmlFree(sheet->encoding);
    sheet->encoding = xmlStrdup(BAD_CAST "UTF-8");
    xmlChar* bytes = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&bytes, &length, result.get(), sheet.get()) != 0) {
        xmlFree(bytes);
        return pfs::Failure{FormatString("無法輸出「%s」轉換的結果。", xmlName.c_str())};
    }
    std::string page = bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes),
                                                      static_cast<std::size_t>(length))
                                        : std::string();
    xmlFree(bytes);
    return page;
}
