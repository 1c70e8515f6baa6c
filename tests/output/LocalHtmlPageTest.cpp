// Local pages as the HTML windows get them: the estimate laid out by the
// shipped stylesheet, help pages taken as HTML, and stylesheets kept from
// the network, from writing files and from running without end.

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EstimateStylesheet.h"
#include "HelpPage.h"
#include "output/LocalHtmlPage.h"
#include "output/XslTransform.h"
#include "support/TempFolder.h"
#include "support/XPathString.h"

namespace {

// Writes the bytes unchanged; the temporary stream flushes and closes at the end of the statement.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The string value of an XPath expression over the page parsed as HTML.
std::string Evaluate(const std::string& page, const char* expression) {
    // Errors, warnings and network access are off. The bytes are read as UTF-8 whatever charset
    // the page declares.
    htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    // A document that fails to parse yields a string no expected value matches, so the assertion
    // fails with a readable value.
    if (doc == nullptr) {
        return "(not HTML)";
    }
    // XPathString returns the expression's string value, so both counts and text come back as
    // strings, such as "22".
    const std::string value = XPathString(doc, expression);
    xmlFreeDoc(doc);
    return value;
}

// A local port that listens and counts who connected.
class ListeningPort {
public:
    ListeningPort() {
        // Non-blocking, so accept in WasReached returns -1 at once when no connection is waiting
        // instead of hanging the test.
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The zeroed address leaves port 0, so the kernel picks a free loopback port, which
        // getsockname reads back.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            listen(m_socket, 8) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            // m_port stays 0 if bind, listen or getsockname fails, and the test asserts it is
            // nonzero.
            m_port = ntohs(address.sin_port);
        }
    }
    ~ListeningPort() { close(m_socket); }
    int Port() const { return m_port; }
    // Each call accepts and closes at most one pending connection.
    bool WasReached() const {
        const int client = accept(m_socket, nullptr, nullptr);
        if (client >= 0) {
            close(client);
            return true;
        }
        return false;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// The href names page.xsl relative to the XML file, so tests write the sheet beside it in the
// temporary folder.
const std::string kSmallXml =
    "<?xml version='1.0'?><?xml-stylesheet type='text/xsl' href='page.xsl'?><r><a>x</a></r>";

// Wraps template text in an XSLT 1.0 stylesheet with HTML output. extraNamespaces goes inside the
// opening tag, so it must start with a space.
std::string Sheet(const std::string& body, const std::string& extraNamespaces = "") {
    return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'" +
           extraNamespaces + "><xsl:output method='html'/>" + body + "</xsl:stylesheet>";
}

class LocalHtmlPageTest : public ::testing::Test {
protected:
    std::filesystem::path PathOf(const std::string& name) const { return folder.Path() / name; }

    TempFolder folder;
};

TEST_F(LocalHtmlPageTest, EstimateBecomesTheShippedStylesheetsNineColumnTable) {
    // The writers' golden estimate, in Big5, with "B&Q <x>" among its names.
    std::filesystem::copy_file(VELMORA_TEST_DATA_DIR "/output/estimate.xml", PathOf("ObjList.xml"));
    WriteBytes(PathOf(kEstimateStylesheetFileName), CostEstimateStylesheet());

    const pfs::Result<std::string> page = LoadLocalHtmlPage(PathOf("ObjList.xml"));
    ASSERT_TRUE(page.Ok()) << page.Error();
    // The source is Big5 but the result declares UTF-8; on failure the first 300 characters are
    // printed.
    EXPECT_TRUE(Contains(page.Value(), "charset=UTF-8")) << page.Value().substr(0, 300);
    EXPECT_EQ(Evaluate(page.Value(), "string(//h1)"), "裝修工程估價單");
    // The second table has 22 rows. The next query counts rows that have neither 9 td nor 9 th
    // cells and expects none.
    EXPECT_EQ(Evaluate(page.Value(), "count(//table[2]/tr)"), "22");
    EXPECT_EQ(Evaluate(page.Value(), "count(//table[2]/tr[count(td) != 9 and count(th) != 9])"),
              "0");
    // The value ends in a full-width space. XPath returns the text unescaped, while the raw HTML
    // below keeps it as entities.
    EXPECT_EQ(Evaluate(page.Value(), "string(//table[2]/tr[4]/td[2])"), "B&Q <x>　");
    EXPECT_TRUE(Contains(page.Value(), "B&amp;Q &lt;x&gt;"));
}

TEST_F(LocalHtmlPageTest, HelpPageIsHtmlWhateverItsExtension) {
    // The .ade extension does not matter: the content is taken as HTML and returned byte for byte.
    WriteBytes(PathOf("DIZod6.ade"), HelpPage());
    const pfs::Result<std::string> page = LoadLocalHtmlPage(PathOf("DIZod6.ade"));
    ASSERT_TRUE(page.Ok()) << page.Error();
    EXPECT_EQ(page.Value(), HelpPage());
    EXPECT_EQ(Evaluate(page.Value(), "string(//h1)"), "使用說明");

    // An older page in Big5 ("說明") is decoded.
    WriteBytes(PathOf("old.ade"), "<html><body>\xbb\xa1\xa9\xfa</body></html>");
    const pfs::Result<std::string> old = LoadLocalHtmlPage(PathOf("old.ade"));
    ASSERT_TRUE(old.Ok()) << old.Error();
    // The Big5 bytes come back as UTF-8, with the markup around them untouched.
    EXPECT_EQ(old.Value(), "<html><body>說明</body></html>");
}

TEST_F(LocalHtmlPageTest, PagesThatCannotBeShownSayWhy) {
    struct Case {
        const char* name;
        std::string xml;
        std::string sheet;  // written as page.xsl unless empty
        const char* told;
    };
    // Each case must fail with an error containing the given fragment of the user-facing message.
    const Case cases[] = {
        {"not XML", "not <xml at all", "", "不是正確的 XML 文件"},
        {"missing stylesheet", kSmallXml, "", "找不到"},
        {"stylesheet not XSLT", kSmallXml, "<html><p>plain</p></html>", "樣式表"},
        {"stylesheet not XML", kSmallXml, "{ not xml", "樣式表"},
        {"stylesheet on the web",
         "<?xml version='1.0'?><?xml-stylesheet type='text/xsl' "
         "href='http://example.invalid/page.xsl'?><r/>",
         "", "不是本機檔案"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each case so a sheet left by an earlier case cannot serve a later one;
        // removing a missing file only returns false.
        std::filesystem::remove(PathOf("page.xsl"));
        WriteBytes(PathOf("page.xml"), c.xml);
        if (!c.sheet.empty()) {
            WriteBytes(PathOf("page.xsl"), c.sheet);
        }
        const pfs::Result<std::string> page = LoadLocalHtmlPage(PathOf("page.xml"));
        ASSERT_FALSE(page.Ok());
        EXPECT_TRUE(Contains(page.Error(), c.told)) << page.Error();
    }
    // A file that does not exist also fails.
    EXPECT_FALSE(LoadLocalHtmlPage(PathOf("absent.xml")).Ok());
}

TEST_F(LocalHtmlPageTest, XmlNamingNoStylesheetIsShownAsItsText) {
    WriteBytes(PathOf("plain.xml"), "<r><a>1 &amp; 2</a></r>");
    const pfs::Result<std::string> page = LoadLocalHtmlPage(PathOf("plain.xml"));
    ASSERT_TRUE(page.Ok()) << page.Error();
    // With no stylesheet instruction, the file's text is put in a pre element. The page escapes it
    // once, so the parsed string equals the file exactly, &amp; included.
    EXPECT_EQ(Evaluate(page.Value(), "string(//pre)"), "<r><a>1 &amp; 2</a></r>");
}

TEST_F(LocalHtmlPageTest, StylesheetsReachNoNetworkAndWriteNoFile) {
    // Any fetch a stylesheet makes to this loopback port leaves a pending connection for
    // WasReached to find.
    const ListeningPort port;
    ASSERT_NE(port.Port(), 0);
    const std::string web = "http://127.0.0.1:" + std::to_string(port.Port()) + "/";
    // An absolute path a stylesheet might try to write; it must not exist after any case.
    const std::string written = PathOf("written.html").string();
    WriteBytes(PathOf("secret.txt"), "SECRET");
    struct Case {
        const char* name;
        std::string xml;
        std::string sheet;
        bool refused;
        const char* told;
    };
    // The first four cases must be refused with the named message. The external DTD is not loaded
    // at all, so that page still renders.
    const Case cases[] = {
        {"document() on the web", kSmallXml,
         Sheet("<xsl:template match='/'><p><xsl:copy-of select=\"document('" + web +
               "d.xml')\"/></p></xsl:template>"),
         true, "Network file read"},
        {"import from the web", kSmallXml,
         Sheet("<xsl:import href='" + web + "i.xsl'/><xsl:template match='/'><p/></xsl:template>"),
         true, "樣式表"},
        {"xsl:document", kSmallXml,
         Sheet("<xsl:template match='/'><xsl:document href='" + written +
               "'><p>x</p></xsl:document></xsl:template>"),
         true, "File write"},
        {"exsl:document", kSmallXml,
         Sheet("<xsl:template match='/'><exsl:document href='" + written +
                   "'><p>x</p></exsl:document></xsl:template>",
               " xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'"),
         true, "extension"},
        // Not loaded at all, so the page still shows.
        {"external DTD of the XML",
         "<?xml version='1.0'?><!DOCTYPE r SYSTEM '" + web +
             "r.dtd'><?xml-stylesheet type='text/xsl' href='page.xsl'?><r/>",
         Sheet("<xsl:template match='/'><p>x</p></xsl:template>"), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(PathOf("page.xml"), c.xml);
        WriteBytes(PathOf("page.xsl"), c.sheet);
        const pfs::Result<std::string> page = LoadLocalHtmlPage(PathOf("page.xml"));
        if (c.refused) {
            // If the sheet was wrongly accepted, the page it produced is printed.
            ASSERT_FALSE(page.Ok()) << page.Value();
            EXPECT_TRUE(Contains(page.Error(), c.told)) << page.Error();
        } else {
            EXPECT_TRUE(page.Ok()) << page.Error();
        }
        // Checked after every case, the accepted one included.
        EXPECT_FALSE(std::filesystem::exists(written));
        EXPECT_FALSE(port.WasReached());
    }
    // An entity naming a local file stays unexpanded.
    WriteBytes(PathOf("page.xml"),
               "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY s SYSTEM 'secret.txt'>]>"
               "<?xml-stylesheet type='text/xsl' href='page.xsl'?><r>&s;</r>");
    WriteBytes(PathOf("page.xsl"),
               Sheet("<xsl:template match='/'><p><xsl:value-of select='r'/></p></xsl:template>"));
    const pfs::Result<std::string> page = LoadLocalHtmlPage(PathOf("page.xml"));
    ASSERT_TRUE(page.Ok()) << page.Error();
    // The entity stays unexpanded, so the local file's contents never reach the page.
    EXPECT_FALSE(Contains(page.Value(), "SECRET")) << page.Value();
}

// A runaway stylesheet is stopped by a count of its steps: an endless
// recursion by the depth of its template calls, a shallow one that doubles at
// each level by its XPath operations.
TEST_F(LocalHtmlPageTest, RunawayStylesheetsEndWithAFailure) {
    // The named template calls itself with no end condition; only a limit on template call depth
    // stops it.
    const std::string endless =
        "<xsl:template match='/'><xsl:call-template name='t'/></xsl:template>"
        "<xsl:template name='t'><xsl:call-template name='t'/></xsl:template>";
    // Shallow, but two calls at each of 60 levels.
    const std::string doubling =
        "<xsl:template match='/'><xsl:call-template name='t'><xsl:with-param name='d' "
        "select='60'/></xsl:call-template></xsl:template>"
        "<xsl:template name='t'><xsl:param name='d'/><xsl:if test='$d &gt; 0'>"
        "<xsl:call-template name='t'><xsl:with-param name='d' select='$d - 1'/>"
        "</xsl:call-template><xsl:call-template name='t'><xsl:with-param name='d' "
        "select='$d - 1'/></xsl:call-template></xsl:if></xsl:template>";
    // The two failures are told apart by the processor's own error texts.
    const struct {
        const char* name;
        const std::string& body;
        const char* stoppedBy;
    } cases[] = {
        {"endless", endless, "infinite template recursion"},
        {"doubling", doubling, "Operation limit exceeded"},
    };
    // The doubling case never nests deeper than 61 calls but makes 2^61 − 1 of them, so it reaches
    // the operation limit rather than the recursion limit.
    for (const auto& c : cases) {
        // Called directly with in-memory texts and file URIs as base addresses, so no files are
        // involved.
        const pfs::Result<std::string> page =
            TransformXml("<r/>", "file:///page.xml", Sheet(c.body), "file:///page.xsl");
        ASSERT_FALSE(page.Ok()) << c.name;
        EXPECT_TRUE(Contains(page.Error(), c.stoppedBy)) << c.name << ": " << page.Error();
    }
}

TEST_F(LocalHtmlPageTest, StylesheetHrefIsTakenFromTheInstruction) {
    struct Case {
        std::string xml;
        std::string href;
    };
    // Attribute order and quoting do not matter, a value with a space is kept whole, a text/css
    // instruction is skipped for a later one, and no instruction gives success with an empty href.
    const Case cases[] = {
        {"<?xml-stylesheet type='text/xsl' href='CostEst.xsl' ?><r/>", "CostEst.xsl"},
        {"<?xml-stylesheet href=\"a b.xsl\" type=\"text/xsl\"?><r/>", "a b.xsl"},
        {"<?xml-stylesheet type='text/css' href='a.css'?><?xml-stylesheet href='b.xsl'?><r/>",
         "b.xsl"},
        {"<r/>", ""},
    };
    for (const Case& c : cases) {
        // The second argument is the document's base URI.
        const pfs::Result<std::string> href = FindStylesheetHref(c.xml, "file:///a.xml");
        ASSERT_TRUE(href.Ok()) << c.xml;
        EXPECT_EQ(href.Value(), c.href) << c.xml;
    }
}

}  // namespace
