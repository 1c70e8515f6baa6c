/*
 * Walks a scene's object lists and feeds an estimate form its lines. Furniture from model objects
 * becomes section A, then walls, floors and ceilings become sections B, C and D. Each section is
 * taken only when its list has objects, each ends in a subtotal, and their sum goes to Total.
 * Furniture records are collected and like ones merged into one counted line; surface objects give
 * one tile line per textured material part. Prices pass through CostItemPrice, so a float price
 * prints and sums as its shortest decimal.
 */
#include "output/CostEstimateWalk.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>
#include <unordered_map>

#include "objects/CatalogDatabase.h"
#include "objects/ModelObject.h"
#include "objects/ObjectTypeCodes.h"
#include "objects/SceneServices.h"
#include "objects/WallObject.h"

namespace {

constexpr CostEstimateSection kFurniture{'A', "傢俱類"};

struct SurfaceSection {
    int type;
    CostEstimateSection section;
};

// The order of this array sets the order of the B, C and D sections.
constexpr SurfaceSection kSurfaceSections[] = {
    {kWallObjectType, {'B', "牆面類"}},
    {kFloorObjectType, {'C', "地板類"}},
    {kCeilingObjectType, {'D', "天花板"}},
};

std::string ShownText(const std::string& text) {
    return text.empty() ? std::string("*") : text;
}

std::string ContentOf(const CostItemRecord& item) {
    return ShownText(item.vendor + item.serialNumber);
}

// The furniture section; the sum of every object's unit price, taken
// before like items are merged.
double WalkFurniture(const std::vector<CDesignObject*>& objects, ICostEstimateLines& out) {
    out.SectionHeader(kFurniture);
    double sum = 0.0;
    int n = 0;
    for (const CostItemRecord& item : CollectFurnitureCostItems(objects, sum)) {
        if (item.count != 0) {
            out.FurnitureItem(++n, ShownText(item.name), ContentOf(item), item);
        }
    }
    out.Subtotal(sum);
    return sum;
}

double WalkSurfaces(const std::vector<CDesignObject*>& objects, const SurfaceSection& surfaces,
                    ICostEstimateLines& out) {
    // The section header and each object's line are written only before the first textured part,
    // so objects without one leave no line; the subtotal is written even when nothing else was.
    bool headerPending = true;
    int k = 0;
    double sum = 0.0;
    for (const CDesignObject* object : objects) {
        // Floors and ceilings are read through the same wall type; objects of any other class are
        // skipped.
        const auto* surface = dynamic_cast<const CWallObject*>(object);
        if (surface == nullptr) {
            continue;
        }
        bool objectPending = true;
        int m = 0;
        CostItemRecord item;
        for (int part = 0; part < surface->GetMaterialCount(); ++part) {
            surface->GetFaceInfo(part, &item);
            // The record is reused across parts; kind is set to the section's type after each
            // fill.
            item.kind = surfaces.type;
            if (item.textured == 0) {
                continue;
            }
            if (headerPending) {
                out.SectionHeader(surfaces.section);
                headerPending = false;
            }
            if (objectPending) {
                out.ObjectLine(surfaces.section, ++k, surface->GetName());
                objectPending = false;
            }
            out.TileLine(surfaces.section, k, ++m, ShownText(item.name), ContentOf(item), item);
            sum += CostItemAmount(item.tileCount, item.unitPrice);
        }
    }
    out.Subtotal(sum);
    return sum;
}

}  // namespace

std::vector<CostItemRecord> CollectFurnitureCostItems(const std::vector<CDesignObject*>& objects,
                                                      double& sum) {
    CHeldCatalogDatabase catalogue;
    std::vector<CostItemRecord> items;
    items.reserve(objects.size());
    sum = 0.0;
    for (const CDesignObject* object : objects) {
        const auto* model = dynamic_cast<const CModelObject*>(object);
        if (model == nullptr) {
            continue;
        }
        CostItemRecord& item = items.emplace_back();
        model->FillLibraryRecord(item);
        item.kind = kModelObjectType;
        sum += CostItemPrice(item.unitPrice);
    }
    MergeCostItems(items);
    return items;
}

double CostItemPrice(float unitPrice) {
    char digits[32];
    // For example, 0.1f, whose double is 0.100000001490116…, writes as "0.1" and reads back as
    // 0.1.
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, unitPrice);
    double price = unitPrice;
    // A float's shortest form always fits and reads back; NaN and the
    // infinities keep their value as they are.
    if (written.ec == std::errc() && std::isfinite(unitPrice)) {
        std::from_chars(digits, written.ptr, price);
    }
    return price;
}

double CostItemAmount(int32_t count, float unitPrice) {
    // For example, count 3 and 19.9f give 3 times 19.9, not 3 times the float's wider double.
    return static_cast<double>(count) * CostItemPrice(unitPrice);
}

void MergeCostItems(std::vector<CostItemRecord>& items) {
    // Hashed, as a design may hold thousands of pieces; the first of a group
    // is met first, so it keeps its place and carries the count.
    struct Key {
        int32_t kind;
        // The name is pointed to, not copied; items is not resized during the merge, so the
        // pointers stay valid.
        const std::string* name;
        float price;
        bool operator==(const Key& other) const {
            return kind == other.kind && *name == *other.name && price == other.price;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            // Prices compare as floats: -0 and 0 are one price.
            const float price = key.price == 0.0f ? 0.0f : key.price;
            return std::hash<std::string>()(*key.name) ^ (std::hash<float>()(price) << 1) ^
                   static_cast<std::size_t>(key.kind);
        }
    };
    std::unordered_map<Key, CostItemRecord*, KeyHash> firsts;
    for (CostItemRecord& item : items) {
        // A price that equals nothing, itself included, never merges.
        if (item.count == 0 || item.unitPrice != item.unitPrice) {
            continue;
        }
        auto [found, added] = firsts.try_emplace(Key{item.kind, &item.name, item.unitPrice}, &item);
        if (!added) {
            // Each later match adds one to the first and zeroes itself: three like records of
            // count 1 end as 3, 0, 0.
            found->second->count += 1;
            item.count = 0;
        }
    }
}

void RunCostEstimateWalk(const ISceneServices& scene, ICostEstimateLines& out) {
    CHeldCatalogDatabase catalogue;
    double total = 0.0;
    const std::vector<CDesignObject*>& furniture = scene.GetObjectList(kModelObjectType);
    // Empty lists give no section and no subtotal; Total is written even for a scene with no
    // objects.
    if (!furniture.empty()) {
        total += WalkFurniture(furniture, out);
    }
    for (const SurfaceSection& surfaces : kSurfaceSections) {
        const std::vector<CDesignObject*>& objects = scene.GetObjectList(surfaces.type);
        if (!objects.empty()) {
            total += WalkSurfaces(objects, surfaces, out);
        }
    }
    out.Total(total);
}
