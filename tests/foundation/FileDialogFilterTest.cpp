/*
 * Checks the filter-string helpers. A filter is a run of description|pattern pairs closed by "||",
 * and the tests cover four things: turning it into a dialog wildcard, adding a filter's extension
 * to a saved name, splitting each entry's patterns, and making a pattern match either letter case.
 */
#include "foundation/FileDialogFilter.h"

#include <gtest/gtest.h>

TEST(FileDialogFilter, WildcardDropsTheClosingBars) {
    // Only the closing "||" goes; the bars between entries and patterns stay, and an empty filter
    // stays empty.
    EXPECT_EQ(ToDialogWildcard("txt File (*.txt)|*.txt||"), "txt File (*.txt)|*.txt");
    EXPECT_EQ(ToDialogWildcard("A (*.a)|*.a|B (*.b;*.c)|*.b;*.c||"),
              "A (*.a)|*.a|B (*.b;*.c)|*.b;*.c");
    EXPECT_EQ(ToDialogWildcard(""), "");
}

// A name is taken to have the filter's one extension only when it ends with
// it: a dot elsewhere in the name is part of the name.
TEST(FileDialogFilter, SavedNameGetsTheFiltersOneExtensionUnlessItEndsWithIt) {
    struct Case {
        const char* path;
        const char* filter;
        const char* expected;
    };
    const char* const design = "QVP6 Design File (*.dg6)|*.dg6||";
    const char* const dxf = "DXF file format(*.dxf) |*.dxf|All Files (*.*)|*.*||";
    const char* const video = "(*.wmv)|*.wmv|(*.avi)|*.avi||";
    // Traced: "list.log" with the txt filter does not end in ".txt", so it becomes "list.log.txt".
    // "room.DG6" ends in the extension in another case and is kept. "*.bmp;*.jpg" and "*.*" give
    // no single extension, so nothing is added, and with "*.*" a trailing dot is simply dropped.
    const Case cases[] = {
        {"/home/u/missfile", "txt File (*.txt)|*.txt||", "/home/u/missfile.txt"},
        {"/home/u/list.log", "txt File (*.txt)|*.txt||", "/home/u/list.log.txt"},
        {"/home/u.d/list", "dqv6 File (*.dqv6)|*.dqv6||", "/home/u.d/list.dqv6"},
        {"/home/u/room v1.2", design, "/home/u/room v1.2.dg6"},
        {"/home/u/room", design, "/home/u/room.dg6"},
        {"/home/u/room.dg6", design, "/home/u/room.dg6"},
        {"/home/u/room.DG6", design, "/home/u/room.DG6"},
        {"/home/u/room.dg6.dg6", design, "/home/u/room.dg6.dg6"},
        {"/home/u/plan v1.2", dxf, "/home/u/plan v1.2.dxf"},
        {"/home/u/plan.Dxf", dxf, "/home/u/plan.Dxf"},
        // Of several extensions the caller settles which one a name gets.
        {"/home/u/walk", video, "/home/u/walk.wmv"},
        {"/home/u/walk v1.2", video, "/home/u/walk v1.2"},
        {"/home/u/pic", "Images|*.bmp;*.jpg||", "/home/u/pic"},
        {"/home/u/any", "All|*.*||", "/home/u/any"},
        {"/home/u/none", "", "/home/u/none"},
        // Dots typed at the end stand for the extension's own.
        {"/home/u/ends.", design, "/home/u/ends.dg6"},
        {"/home/u/ends..", design, "/home/u/ends.dg6"},
        {"/home/u/v1.2.", design, "/home/u/v1.2.dg6"},
        {"/home/u/ends.", dxf, "/home/u/ends.dxf"},
        {"/home/u/ends.", "txt File (*.txt)|*.txt||", "/home/u/ends.txt"},
        {"/home/u/ends.", video, "/home/u/ends.wmv"},
        {"/home/u/ends.", "All|*.*||", "/home/u/ends"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddDefaultExtension(c.path, c.filter), c.expected) << c.path << " " << c.filter;
    }
}

TEST(FileDialogFilter, PatternsAreReadPerEntryAndMadeBlindToCase) {
    // Each entry's pattern field is split at ';', giving one list per entry in filter order; the
    // descriptions do not appear.
    EXPECT_EQ(FilterPatterns("A (*.a)|*.a|B (*.b;*.c)|*.b;*.c||"),
              (std::vector<std::vector<std::string>>{{"*.a"}, {"*.b", "*.c"}}));
    EXPECT_TRUE(FilterPatterns("").empty());
    // Each ASCII letter becomes a bracket of its two cases; digits, dots, wildcards and non-ASCII
    // characters such as "圖" pass through.
    EXPECT_EQ(CaseBlindPattern("*.dg6"), "*.[dD][gG]6");
    EXPECT_EQ(CaseBlindPattern("*.BMP"), "*.[bB][mM][pP]");
    EXPECT_EQ(CaseBlindPattern("*.*"), "*.*");
    EXPECT_EQ(CaseBlindPattern("圖*.x"), "圖*.[xX]");
}
