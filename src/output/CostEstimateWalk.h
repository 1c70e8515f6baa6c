#pragma once

#include <string>
#include <vector>

#include "objects/CostItemRecord.h"

class CDesignObject;
class ISceneServices;

// The four sections of the estimate: furniture, walls, floors, ceilings.
struct CostEstimateSection {
    char letter;
    const char* name;
};

// What the estimate walk yields, in walk order; each output form formats it
// its own way. Texts come as the walk shows them: an empty name or content
// is already "*".
class ICostEstimateLines {
public:
    virtual ~ICostEstimateLines() = default;
    virtual void SectionHeader(const CostEstimateSection& section) = 0;
    // Item n of the furniture section; content is the vendor followed by
    // the serial number.
    virtual void FurnitureItem(int n, const std::string& name, const std::string& content,
                               const CostItemRecord& item) = 0;
    // Object k of a surface section.
    virtual void ObjectLine(const CostEstimateSection& section, int k, const std::string& name) = 0;
    // Textured face m of object k.
    virtual void TileLine(const CostEstimateSection& section, int k, int m, const std::string& name,
                          const std::string& content, const CostItemRecord& item) = 0;
    virtual void Subtotal(double sum) = 0;
    virtual void Total(double sum) = 0;
};

// Like furniture records (same kind, same name bytes, same unit price, both
// still counted) fold into the first of them, which keeps its place; the
// others stay with count 0.
void MergeCostItems(std::vector<CostItemRecord>& items);

// The records of the furniture objects (type 0) in list order, each filled
// by its object with kind 0, then merged; sum gets the unit prices of all
// of them, taken before merging. One catalogue serves all look-ups.
std::vector<CostItemRecord> CollectFurnitureCostItems(const std::vector<CDesignObject*>& objects,
                                                      double& sum);

// A price as the money it was entered as: the shortest decimal that reads
// back as the stored float, taken in double precision. So 2345.67 is worked
// with as 2345.67, not as the float's 2345.669921875.
double CostItemPrice(float unitPrice);

// The item's amount: count times the price, in double precision, so that
// an amount above 131,072 keeps its cents.
double CostItemAmount(int32_t count, float unitPrice);

// Walks the design's furniture, walls, floors and ceilings in list order,
// with one catalogue held for all their look-ups.
void RunCostEstimateWalk(const ISceneServices& scene, ICostEstimateLines& out);
