/*
 * Makes catalogue databases through the one factory the application installs, and lets a
 * CHeldCatalogDatabase scope share one catalogue across many cost look-ups. The outermost scope
 * creates the catalogue, marks it held and publishes it through a process-wide pointer.
 * CatalogDatabaseForLookup returns that pointer while it is set, else a fresh catalogue the caller
 * owns.
 */
#include "objects/CatalogDatabase.h"

#include <utility>

namespace {

struct BuiltInSize {
    const char* text;
    int width;
    int height;
};

constexpr BuiltInSize kBuiltInDoorWindowSizes[] = {
    {"120x210", 120, 210}, {"150x150", 150, 150}, {"70x195", 70, 195}, {"400x400", 400, 400}};

CatalogDatabaseFactory& InstalledFactory() {
    static CatalogDatabaseFactory factory;
    return factory;
}

CCatalogDatabase*& HeldCatalogue() {
    static CCatalogDatabase* held = nullptr;
    return held;
}

}  // namespace

// Both limits are strict: with limits 150 and 250, "120x210" and "70x195" are appended, but
// "150x150" is not.
void AppendBuiltInDoorWindowSizes(std::vector<std::string>& sizes, int widthLimit,
                                  int heightLimit) {
    for (const BuiltInSize& size : kBuiltInDoorWindowSizes) {
        if (size.width < widthLimit && size.height < heightLimit) {
            sizes.emplace_back(size.text);
        }
    }
}

void SetCatalogDatabaseFactory(CatalogDatabaseFactory factory) {
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<CCatalogDatabase> CreateCatalogDatabase() {
    const CatalogDatabaseFactory& factory = InstalledFactory();
    return factory ? factory() : nullptr;
}

CHeldCatalogDatabase::CHeldCatalogDatabase() {
    // An enclosing scope already holds a catalogue, so this scope owns nothing and its destructor
    // does nothing.
    if (HeldCatalogue() != nullptr) {
        return;
    }
    m_catalogue = CreateCatalogDatabase();
    if (m_catalogue) {
        m_catalogue->HoldForCostLookups(true);
        HeldCatalogue() = m_catalogue.get();
    }
}

CHeldCatalogDatabase::~CHeldCatalogDatabase() {
    if (m_catalogue) {
        // Only the owning scope clears the pointer, and it does so before the hold is released.
        HeldCatalogue() = nullptr;
        m_catalogue->HoldForCostLookups(false);
    }
}

CCatalogDatabase* CatalogDatabaseForLookup(std::unique_ptr<CCatalogDatabase>& made) {
    if (CCatalogDatabase* held = HeldCatalogue()) {
        return held;
    }
    made = CreateCatalogDatabase();
    return made.get();
}
