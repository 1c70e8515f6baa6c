/*
 * Evaluates an XPath expression on a libxml2 document and returns its result cast to a string, so
 * counts and node text compare as plain strings. A failed evaluation gives an empty string.
 */
#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <string>

// The string value of the XPath expression on the document.
inline std::string XPathString(xmlDoc* doc, const char* expression) {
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
