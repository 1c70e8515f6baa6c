/*
 * Builds the XSLT 1.0 text that turns a CostEst XML document into an HTML estimate page. The page
 * has a centred title, a header row with the customer, project and date, and one table row per
 * List/ListItem. Each row shows nine child elements in a fixed column order. Every value passes
 * through normalize-space, which drops leading and trailing whitespace and collapses inner runs to
 * one space.
 */
#include "EstimateStylesheet.h"

// Each call builds a new string from a raw literal with the delimiter xsl, so the quotes and angle
// brackets of the markup need no escaping. The only template matches the CostEst root element, so
// a document with another root element gets none of this HTML. The number, price, subtotal and
// area cells carry class number and are right-aligned.
std::string CostEstimateStylesheet() {
    // The values come padded with blanks for the text form; the table trims
    // them and right-aligns the numbers. A cell breaks inside a word rather
    // than push the last columns past the window's edge.
    return R"xsl(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/CostEst">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>裝修工程估價單</title>
<style>
body { background: mintcream; font-family: sans-serif; }
h1 { text-align: center; }
table.items { width: 100%; border-collapse: collapse; }
table.items th, table.items td { overflow-wrap: anywhere; }
table.items th { background: blanchedalmond; border: 1px solid lightslategray; }
table.items td { background: beige; border: 1px solid lightslategray; padding: 2px 4px; }
td.number { text-align: right; }
</style>
</head>
<body>
<h1>裝修工程估價單</h1>
<table width="100%">
<tr>
<td>客戶名稱：<xsl:value-of select="normalize-space(CusName)"/></td>
<td>工程名稱：<xsl:value-of select="normalize-space(PrjName)"/></td>
<td align="right">填單日期：<xsl:value-of select="normalize-space(IssDate)"/></td>
</tr>
</table>
<table class="items">
<tr><th>編號</th><th>品名</th><th>內容</th><th>數量</th><th>單位</th><th>單價</th><th>金額(元)</th><th>備註</th><th>貼圖面積</th></tr>
<xsl:for-each select="List/ListItem">
<tr>
<td><xsl:value-of select="normalize-space(Num)"/></td>
<td><xsl:value-of select="normalize-space(Name)"/></td>
<td><xsl:value-of select="normalize-space(Content)"/></td>
<td class="number"><xsl:value-of select="normalize-space(Amount)"/></td>
<td><xsl:value-of select="normalize-space(Unit)"/></td>
<td class="number"><xsl:value-of select="normalize-space(UnitPrice)"/></td>
<td class="number"><xsl:value-of select="normalize-space(SubTotal)"/></td>
<td><xsl:value-of select="normalize-space(Memo)"/></td>
<td class="number"><xsl:value-of select="normalize-space(Area)"/></td>
</tr>
</xsl:for-each>
</table>
</body>
</html>
</xsl:template>
</xsl:stylesheet>
)xsl";
}
