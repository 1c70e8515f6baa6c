#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the option pages read the numbers typed into their edits: as the C
// library's atoi and atof of the system's own time read them, whatever the
// user's locale. "nan", "inf" and hexadecimal texts were no numbers then and
// read as 0 here too, so that no such value passes a range check.
int ReadWholeNumber(std::string_view text);
double ReadDecimalNumber(std::string_view text);

// The data exchange of an edit that must hold a whole number: nothing, after
// the one message of its kind, when the text is none.
std::optional<int> ExchangeWholeNumber(std::string_view text);
// The same for a number that must lie in [minimum, maximum].
std::optional<int> ExchangeWholeNumberInRange(std::string_view text, int minimum, int maximum);
std::optional<double> ExchangeDecimalNumberInRange(std::string_view text, double minimum,
                                                   double maximum);

// "%d" and the shortest "%g"-like text of a value, as the edits show them.
std::string WholeNumberText(int value);
std::string DecimalNumberText(double value);
