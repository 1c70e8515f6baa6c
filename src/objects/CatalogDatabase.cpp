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

}  // namespace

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
