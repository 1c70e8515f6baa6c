#include "library/ui/ObjectAttributePages.h"

#include "library/ui/AttributeSheets.h"
#include "library/ui/MaterialsPage.h"
#include "library/ui/ObjectPage.h"

std::unique_ptr<CAttributeSheets> MakeObjectAttributeSheets(CHousDoc& doc, wxWindow* owner) {
    auto sheets = std::make_unique<CAttributeSheets>(doc, owner);
    sheets->AddPage(std::make_unique<CObjectPage>());
    sheets->AddPage(std::make_unique<CMaterialsPage>());
    return sheets;
}
