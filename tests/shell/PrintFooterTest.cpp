/*
 * Checks that BuildPrintFooter joins the company, telephone, fax and address with a date built
 * from year, month and day, separated by " / ", leaving out empty parts and ending without a
 * separator.
 */
#include "shell/printing/PrintFooter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/HousSettings.h"

TEST(PrintFooter, PartsJoinWithoutATrailingSeparator) {
    struct Case {
        const char* name;
        HousSettings settings;
        std::string year;
        std::string expected;
    };
    HousSettings nameOnly;
    nameOnly.company = "室內設計";
    HousSettings everything = nameOnly;
    everything.telephone = "02-1234";
    everything.fax = "02-5678";
    everything.address = "台北市";
    const std::vector<Case> cases = {
        {"nothing", HousSettings{}, "", ""},
        {"name only, no year", nameOnly, "", "室內設計"},
        {"name and date", nameOnly, "2026", "室內設計 / 2026.12.5"},
        {"date only", HousSettings{}, "2026", "2026.12.5"},
        {"every part", everything, "", "室內設計 / TEL:02-1234 / FAX:02-5678 / 台北市"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Month "12" and day "5" are fixed, so year "2026" gives the date "2026.12.5"; an empty
        // year leaves the date out, and all parts empty give "".
        EXPECT_EQ(BuildPrintFooter(c.settings, c.year, "12", "5"), c.expected);
    }
}
