#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <memory>
#include <string>

#include "EstimateStylesheet.h"

namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// The string value of the XPath expression on the document.
std::string Evaluate(xmlDoc* doc, const char* expression) {
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr result =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context);
    std::string value;
    if (result != nullptr) {
        xmlChar* text = xmlXPathCastToString(result);
        value = reinterpret_cast<const char*>(text);
        xmlFree(text);
        xmlXPathFreeObject(result);
    }
    xmlXPathFreeContext(context);
    return value;
}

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

    EXPECT_EQ(Evaluate(page.get(), "string(//h1)"), "裝修工程估價單");
    EXPECT_NE(Evaluate(page.get(), "string(//table[1])").find("填單日期：2026- 3- 7"),
              std::string::npos);
    EXPECT_EQ(Evaluate(page.get(), "count(//table[2]/tr)"), "22");
    EXPECT_EQ(Evaluate(page.get(), "count(//table[2]/tr[count(td) != 9 and count(th) != 9])"), "0");
    EXPECT_EQ(Evaluate(page.get(), "string(//table[2]/tr[4]/td[2])"), "B&Q <x>　");
    EXPECT_EQ(Evaluate(page.get(), "string(//table[2]/tr[last()]/td[7])"), "1167.50　");
    xsltFreeStylesheet(sheet);
}

}  // namespace
