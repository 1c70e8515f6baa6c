/*
 * Declares the plain-text form of the estimate. Its overrides add lines through the base list's
 * Add and pad fields with PadLeft, so each padded text is also checked for its CP950 form.
 */
#pragma once

#include "output/CostEstimateLineList.h"

// The estimate as a plain list, fields separated by single blanks.
class CCostEstimateTextLines : public CCostEstimateLineList {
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
};
