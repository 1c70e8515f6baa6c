#pragma once

#include <string_view>

// The custom print scale 1 : N, asked for by the print settings window
// through the dialog seam with this as its request.
class CCustomScaleRules {
public:
    static constexpr int kDialogId = 167;
    static constexpr double kMinDenominator = 10.0;
    static constexpr double kMaxDenominator = 1000.0;

    explicit CCustomScaleRules(double denominator) : m_denominator(denominator) {}

    double GetDenominator() const { return m_denominator; }

    // OK: a number from 10 to 1000 is taken; anything else is refused with a
    // message and the value stays.
    bool Accept(std::string_view text);

private:
    double m_denominator;
};
