/*
 * Builds the attribute sheet and hands it nine pages. The sheet takes ownership of each page
 * through unique_ptr. The order of the AddPage calls is the order the sheet receives them. Each
 * page's Serves decides which object types it covers.
 */
#include "library/ui/ObjectAttributePages.h"

#include "library/ui/AttributeSheets.h"
#include "library/ui/EffectsPage.h"
#include "library/ui/InformationPage.h"
#include "library/ui/LightPages.h"
#include "library/ui/MaterialsPage.h"
#include "library/ui/MultimediaPage.h"
#include "library/ui/ObjectPage.h"
#include "library/ui/ShadowPage.h"
#include "library/ui/Text3DPage.h"

// The document and owner window go to the sheet itself; the pages get the document later through
// Bind.
std::unique_ptr<CAttributeSheets> MakeObjectAttributeSheets(CHousDoc& doc, wxWindow* owner) {
    auto sheets = std::make_unique<CAttributeSheets>(doc, owner);
    sheets->AddPage(std::make_unique<CObjectPage>());
    sheets->AddPage(std::make_unique<CMaterialsPage>());
    sheets->AddPage(std::make_unique<CEffectsPage>());
    sheets->AddPage(std::make_unique<CMultimediaPage>());
    sheets->AddPage(std::make_unique<CShadowPage>());
    sheets->AddPage(std::make_unique<CInformationPage>());
    sheets->AddPage(std::make_unique<CLightPage>());
    sheets->AddPage(std::make_unique<CLightColourPage>());
    sheets->AddPage(std::make_unique<CText3DPage>());
    return sheets;
}
