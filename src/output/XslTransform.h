#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/Result.h"

// An XML document laid out by an XSLT stylesheet, as UTF-8 text. Both texts
// are parsed without network access and without loading DTDs or external
// entities. The stylesheet may read local files (document(), xsl:import) but
// never the network, and it writes no file and makes no folder
// (xsl:document and extension elements are refused). Deep recursion and
// runaway XPath work end the transform with a failure. The URLs place the
// texts, so that relative references resolve beside them.
pfs::Result<std::string> TransformXml(std::string_view xml, std::string_view xmlUrl,
                                      std::string_view stylesheet, std::string_view stylesheetUrl);

// The href of the document's first xml-stylesheet instruction of type
// text/xsl or text/xml (or none); empty when it names none. A failure when
// the text is not well-formed XML.
pfs::Result<std::string> FindStylesheetHref(std::string_view xml, std::string_view xmlUrl);

// The local file a URL names (no scheme, or "file" on this host), its
// escapes undone; nothing for any other URL.
std::optional<std::string> LocalPathOfUrl(std::string_view url);
