#pragma once

#include <optional>
#include <string>
#include <vector>

#include "output/CostEstimateWalk.h"

// The local date an estimate is issued on.
struct CostEstimateDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// One output form of the estimate: the walk's items become lines of text
// (UTF-8 here; the files get CP950). Every text the walk brings must have a
// CP950 form, since the file cannot hold it otherwise; the first one that
// has none is kept so the caller can refuse the whole estimate.
class CCostEstimateLineList : public ICostEstimateLines {
public:
    CCostEstimateLineList(std::vector<std::string>& lines, const CostEstimateDate& date)
        : m_lines(lines), m_date(date) {}

    // The lines before the first item.
    virtual void Head() = 0;

    const std::optional<std::string>& GetTextWithoutCp950() const { return m_textWithoutCp950; }

protected:
    void Add(std::string line) { m_lines.push_back(std::move(line)); }
    // "%4d-%2d-%2d": month and day padded with a blank.
    std::string DateText() const;
    // The text behind blanks up to width CP950 bytes, as "%*s" pads Big5.
    std::string PadLeft(const std::string& text, int width);
    // As PadLeft, with &, < and > escaped after the width is taken.
    std::string PadLeftEscaped(const std::string& text, int width);
    // The text with &, < and > escaped, checked for its CP950 form.
    std::string Escaped(const std::string& text);
    // The text as it is, checked for its CP950 form.
    std::string Checked(const std::string& text);

private:
    std::size_t Cp950Width(const std::string& text);

    std::vector<std::string>& m_lines;
    CostEstimateDate m_date;
    std::optional<std::string> m_textWithoutCp950;
};

// The area in square metres that the tile lines print.
double CostItemSquareMetres(const CostItemRecord& item);
