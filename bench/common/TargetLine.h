#pragma once

// One line per figure a benchmark is held to, with its target and whether
// it was met:
//   RATIO outline edges = 2.26x (target <= 3.00x): met
// The lines are printed when the program ends, after the benchmark table:
// a benchmark with a minimum time is called several times with growing
// iteration counts, and only its last call gives the figure it reports, so
// a later call of the same figure replaces the earlier one.

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Target {
    enum class Bound { None, AtMost, Below, AtLeast };
    Bound bound = Bound::None;
    double limit = 0.0;
};

inline Target AtMost(double limit) {
    return {Target::Bound::AtMost, limit};
}
inline Target Below(double limit) {
    return {Target::Bound::Below, limit};
}
inline Target AtLeast(double limit) {
    return {Target::Bound::AtLeast, limit};
}
inline Target NoTarget() {
    return {};
}

// Two decimals; four below 0.1, so that a small figure does not read 0.00.
inline std::string FormatFigure(double value) {
    char text[64];
    std::snprintf(text, sizeof text, std::abs(value) < 0.1 ? "%.4f" : "%.2f", value);
    return text;
}

// "<kind> <name> = <value><unit> (target <= <limit><unit>): met|missed", or
// "(no target)". A figure that is not a number never meets its target.
inline std::string TargetLine(const std::string& kind, const std::string& name, double value,
                              const std::string& unit, Target target) {
    std::string line = kind + " " + name + " = " + FormatFigure(value) + unit;
    if (target.bound == Target::Bound::None) {
        return line + " (no target)";
    }
    const std::string limit = FormatFigure(target.limit);
    bool met = false;
    const char* relation = "";
    switch (target.bound) {
        case Target::Bound::AtMost:
            met = value <= target.limit;
            relation = "<= ";
            break;
        case Target::Bound::Below:
            met = value < target.limit;
            relation = "< ";
            break;
        case Target::Bound::AtLeast:
            met = value >= target.limit;
            relation = ">= ";
            break;
        case Target::Bound::None:
            break;
    }
    met = met && std::isfinite(value);
    return line + " (target " + relation + limit + unit + "): " + (met ? "met" : "missed");
}

namespace detail {

// Lines by kind and figure name in the order first reported; printed at
// exit.
class TargetLines {
public:
    ~TargetLines() {
        if (m_lines.empty()) {
            return;
        }
        std::printf("\n");
        for (const auto& [name, line] : m_lines) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
    }
    void Set(const std::string& key, std::string line) {
        for (auto& [known, kept] : m_lines) {
            if (known == key) {
                kept = std::move(line);
                return;
            }
        }
        m_lines.emplace_back(key, std::move(line));
    }

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

inline TargetLines& Lines() {
    static TargetLines lines;
    return lines;
}

}  // namespace detail

// A figure in its own unit ("s", " MiB"), such as an absolute time.
inline void ReportFigure(const std::string& name, double value, const std::string& unit,
                         Target target) {
    detail::Lines().Set("FIGURE " + name, TargetLine("FIGURE", name, value, unit, target));
}

// A subject's time (or memory) over its baseline's from the same run.
inline void ReportRatio(const std::string& name, double ratio, Target target) {
    detail::Lines().Set("RATIO " + name, TargetLine("RATIO", name, ratio, "x", target));
}

}  // namespace bench
