#pragma once

#include <memory>

class CAttributeSheets;
class CHousDoc;
class wxWindow;

// The attribute sheet with every page the program has, in sheet order.
std::unique_ptr<CAttributeSheets> MakeObjectAttributeSheets(CHousDoc& doc, wxWindow* owner);
