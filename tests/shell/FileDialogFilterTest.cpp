/*
 * Checks two filter helpers: one drops the closing double bar to make the dialog's wildcard, the
 * other gives a saved name without an extension the filter's extension.
 */
#include "shell/filedialogs/FileDialogFilter.h"

#include <gtest/gtest.h>

TEST(FileDialogFilter, WildcardDropsTheClosingBars) {
    EXPECT_EQ(ToDialogWildcard("txt File (*.txt)|*.txt||"), "txt File (*.txt)|*.txt");
    EXPECT_EQ(ToDialogWildcard("A (*.a)|*.a|B (*.b;*.c)|*.b;*.c||"),
              "A (*.a)|*.a|B (*.b;*.c)|*.b;*.c");
    EXPECT_EQ(ToDialogWildcard(""), "");
}

TEST(FileDialogFilter, SavedNameWithoutExtensionGetsTheFilters) {
    struct Case {
        const char* path;
        const char* filter;
        const char* expected;
    };
    // A dot in a folder name is not an extension; several patterns, "*.*" or no filter leave the
    // name as typed.
    const Case cases[] = {
        {"/home/u/missfile", "txt File (*.txt)|*.txt||", "/home/u/missfile.txt"},
        {"/home/u/list.log", "txt File (*.txt)|*.txt||", "/home/u/list.log"},
        {"/home/u.d/list", "dqv6 File (*.dqv6)|*.dqv6||", "/home/u.d/list.dqv6"},
        {"/home/u/pic", "Images|*.bmp;*.jpg||", "/home/u/pic"},
        {"/home/u/any", "All|*.*||", "/home/u/any"},
        {"/home/u/none", "", "/home/u/none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddDefaultExtension(c.path, c.filter), c.expected) << c.path << " " << c.filter;
    }
}
