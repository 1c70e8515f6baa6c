/*
 * Applies the cost-estimate XSLT stylesheet to a stored estimate and checks the page it produces:
 * the heading, the fill date in the first table, and a second table of 22 rows in which every row
 * has nine cells, with escaped text and the total kept as written.
 */
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <memory>
#include <string>

#include "EstimateStylesheet.h"
#include "support/XPathString.h"

namespace {

// Lets unique_ptr free libxml2 documents, so the estimate and the page are released even when an
// ASSERT returns early.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

TEST(EstimateStylesheetTest, EstimateBecomesANineColumnTableUnderTitleAndDate) {
    const std::string sheetText = CostEstimateStylesheet();
    xmlDoc* sheetDoc = xmlReadMemory(sheetText.data(), static_cast<int>(sheetText.size()),
                                     "CostEst.xsl", nullptr, XML_PARSE_NONET);
    ASSERT_NE(sheetDoc, nullptr);
    // The stylesheet owns its document from here.
    xsltStylesheetPtr sheet = xsltParseStylesheetDoc(sheetDoc);
    ASSERT_NE(sheet, nullptr);
    // The estimate of the writers' golden design, in Big5.
    DocPtr estimate(
        xmlReadFile(VELMORA_TEST_DATA_DIR "/output/estimate.xml", nullptr, XML_PARSE_NONET));
    ASSERT_NE(estimate, nullptr);
    DocPtr page(xsltApplyStylesheet(sheet, estimate.get(), nullptr));
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(XPathString(page.get(), "string(//h1)"), "裝修工程估價單");
    // The fill date only has to appear somewhere in the first table's text, so the rest of that
    // table does not affect this check.
    EXPECT_NE(XPathString(page.get(), "string(//table[1])").find("填單日期：2026- 3- 7"),
              std::string::npos);
    EXPECT_EQ(XPathString(page.get(), "count(//table[2]/tr)"), "22");
    // This counts rows that have neither nine data cells nor nine heading cells, so zero means
    // each row has nine of one kind or the other.
    EXPECT_EQ(XPathString(page.get(), "count(//table[2]/tr[count(td) != 9 and count(th) != 9])"),
              "0");
    // Ampersand and angle brackets come through as literal text here.
    EXPECT_EQ(XPathString(page.get(), "string(//table[2]/tr[4]/td[2])"), "B&Q <x>　");
    EXPECT_EQ(XPathString(page.get(), "string(//table[2]/tr[last()]/td[7])"), "1167.50　");
    xsltFreeStylesheet(sheet);
}

}  // namespace
