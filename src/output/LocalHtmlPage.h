#pragma once

#include <filesystem>
#include <string>

#include "platform/fs/Result.h"

// What a browser window shows for a local file, as UTF-8 HTML. An XML file
// that names a stylesheet (an xml-stylesheet instruction, the stylesheet
// found beside it) is laid out by it; an XML file naming none is shown as
// its text. Any other file is an HTML page, UTF-8 or else the program's
// Big5, whatever its extension says. A failure tells why, in words fit to
// show the user.
pfs::Result<std::string> LoadLocalHtmlPage(const std::filesystem::path& path);

// A page that says the text, for a file that cannot be shown.
std::string HtmlPageOfMessage(const std::string& text);

// The file: URL of a local path, for pages that refer to files beside them.
std::string LocalFileUrl(const std::filesystem::path& path);
