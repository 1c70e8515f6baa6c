#pragma once

#include "output/CostEstimateLineList.h"

// The estimate as an HTML page: a header table, the nine-column item table
// and a footer table with empty places for the company's data.
class CCostEstimateHtmlLines : public CCostEstimateLineList {
public:
    using CCostEstimateLineList::CCostEstimateLineList;

    void Head() override;
    void SectionHeader(const CostEstimateSection& section) override;
    void FurnitureItem(int n, const std::string& name, const std::string& content,
                       const CostItemRecord& item) override;
    void ObjectLine(const CostEstimateSection& section, int k, const std::string& name) override;
    void TileLine(const CostEstimateSection& section, int k, int m, const std::string& name,
                  const std::string& content, const CostItemRecord& item) override;
    void Subtotal(double sum) override;
    void Total(double sum) override;

private:
    // A row whose cells are the values, each a line of its own followed by
    // a cell break, then the last value when given.
    void Row(const std::vector<std::string>& values, const std::string* lastValue);
    // The marked empty place where the company fills in its own data.
    void CompanyDataSlot();
};
