/*
 * Tests CShowcaseManageRules, which keeps the user's showcase groups as S<n>_Show.ini files in the
 * MyDesign folder of the program folder, and CShowGroupNameRules, which checks group names. The
 * fixture points the program folder at a temporary folder before it makes the document. It records
 * every message and answers it with a settable answer, and answers file prompts with chosenFile.
 * Each test writes group files, drives the rules, then reads the files back. The dialogs the rules
 * ask for are answered by CScopedDialogRunner callbacks instead of being shown.
 */
#include "shell/showcase/ShowcaseManageRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/ApplicationValues.h"
#include "foundation/DialogSeam.h"
#include "foundation/Prompt.h"
#include "platform/fs/StoredPath.h"
#include "shell/showcase/ShowGroupNameRules.h"
#include "support/TempFolder.h"

namespace {

// Builds a group file's text: the section header, the name and count lines with CRLF endings, then
// entries already formatted by the caller. The count is written as given and is not checked
// against the entries.
std::string Group(const std::string& name, const std::string& entries = "", int count = 0) {
    return "[QV_SHOW]\r\nGROUPNAME=" + name + "\r\nCOUNT=" + std::to_string(count) + "\r\n" +
           entries;
}

// A user's showcase in a temporary program folder, with the messages the
// rules show and answers for the dialogs they ask for.
class ShowcaseManageRulesTest : public ::testing::Test {
protected:
    // SetProgramFolder has to run before the document exists, so the document is emplaced in the
    // body instead of being built as a member.
    ShowcaseManageRulesTest()
        : prompts(
              [this](const MessageRequest& request) {
                  messages.push_back(request.text);
                  return answer;
              },
              [this](const FileNameRequest&) { return chosenFile; }) {
        SetProgramFolder(home.Path());
        document.emplace();
    }

    // Joins the name to the MyDesign path with "/". An empty name gives the folder with a trailing
    // slash.
    std::string MyDesign(const std::string& name = "") const {
        return (home.Path() / "MyDesign").string() + "/" + name;
    }
    std::string ReadGroup(int n) const {
        return home.Read("MyDesign/S" + std::to_string(n) + "_Show.ini");
    }
    bool GroupExists(int n) const {
        return std::filesystem::exists(home.Path() / "MyDesign" /
                                       ("S" + std::to_string(n) + "_Show.ini"));
    }

    TempFolder home;
    std::vector<std::string> messages;
    // The answer given to every message. A test sets it to Cancel before a call to refuse a
    // confirmation.
    PromptAnswer answer = PromptAnswer::Ok;
    // Left empty, the file dialog counts as cancelled.
    std::optional<std::string> chosenFile;
    CScopedPromptHandlers prompts;
    std::optional<CHousDoc> document;
};

// Answers each group name dialog by trying the texts in turn until one is accepted. The position
// is kept across dialogs, so a later dialog goes on with the remaining texts, and it returns false
// once none are left. The runner has to be held for as long as it should answer.
CScopedDialogRunner<CShowGroupNameRules> AnswerGroupName(std::vector<std::string> texts) {
    return CScopedDialogRunner<CShowGroupNameRules>(
        [texts, next = std::size_t{0}](CShowGroupNameRules& rules) mutable {
            while (next < texts.size()) {
                if (rules.Accept(texts[next++])) {
                    return true;
                }
            }
            return false;
        });
}

}  // namespace

// With S0 and S1 present, the proposed name and the new file both use 2, and that file starts with
// COUNT=0. Once S0 to S7 all exist, NewGroup shows the limit message, writes no S8, and the list
// stays at 8.
TEST_F(ShowcaseManageRulesTest, NewGroupProposesTheFirstFreeNumberAndStopsAtEight) {
    home.Write("MyDesign/S0_Show.ini", Group("設計案群組_0"));
    home.Write("MyDesign/S1_Show.ini", Group("設計案群組_1"));
    std::string proposed;
    {
        // Accepts the proposed name unchanged and keeps it for the check below.
        CScopedDialogRunner<CShowGroupNameRules> runner([&](CShowGroupNameRules& rules) {
            proposed = rules.GetName();
            return rules.Accept(rules.GetName());
        });
        CShowcaseManageRules rules(*document);
        rules.NewGroup();
        EXPECT_EQ(rules.GetSelectedGroup(), 2);
    }
    EXPECT_EQ(proposed, "設計案群組_2");
    EXPECT_NE(ReadGroup(2).find("COUNT=0"), std::string::npos);

    for (int n = 3; n < 8; ++n) {
        home.Write("MyDesign/S" + std::to_string(n) + "_Show.ini", Group("G" + std::to_string(n)));
    }
    const auto names = AnswerGroupName({"Ninth"});
    CShowcaseManageRules rules(*document);
    ASSERT_EQ(rules.GetGroupNames().size(), 8u);
    rules.NewGroup();
    EXPECT_EQ(messages, (std::vector<std::string>{"設計案群組已達最大數目,無法進行新增"}));
    EXPECT_FALSE(GroupExists(8));
    EXPECT_EQ(rules.GetGroupNames().size(), 8u);
}

// Names compare ignoring ASCII case; a renamed group may keep a name only
// when no group listed before it begins with that name.
TEST(ShowGroupNameRulesTest, RefusesEmptyAndDuplicateNames) {
    const std::vector<std::string> names = {"ABC", "Kitchen", "AB"};
    // ownIndex -1 is a new group; otherwise it is the index of the group being renamed. Renaming
    // group 1 to "ab" is refused because ABC, at index 0, begins with it. Group 0 may take "A"
    // because no group comes before it. Group 1 may keep "KITCHEN", its own name in another case.
    struct Case {
        int ownIndex;
        const char* text;
        const char* refusal;  // nullptr: accepted
    } const cases[] = {
        {-1, "", "群組名稱不得為空白"}, {-1, "kitchen", "重複的群組名稱"}, {-1, "Kit", nullptr},
        {-1, "abcd", nullptr},          {1, "ab", "重複的群組名稱"},       {1, "KITCHEN", nullptr},
        {1, "", "群組名稱不得為空白"},  {2, "AB", "重複的群組名稱"},       {0, "A", nullptr},
        {1, "Bath", nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        CScopedPromptHandlers prompts([&](const MessageRequest& request) {
            shown.push_back(request.text);
            return PromptAnswer::Ok;
        });
        // "start" is the current name, which GetName still returns after a refusal.
        CShowGroupNameRules rules(names, "start", c.ownIndex);
        const bool accepted = rules.Accept(c.text);
        SCOPED_TRACE(std::string(c.text) + " as group " + std::to_string(c.ownIndex));
        EXPECT_EQ(accepted, c.refusal == nullptr);
        EXPECT_EQ(shown,
                  c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
        EXPECT_EQ(rules.GetName(), accepted ? std::string(c.text) : "start");
    }
}

TEST(ShowGroupNameRulesTest, ProposalSkipsNumbersThatBeginAListedName) {
    EXPECT_EQ(ProposeShowGroupName({}), "設計案群組_0");
    // _1 counts as taken because the listed _10 begins with it, so the first free number is 2.
    EXPECT_EQ(ProposeShowGroupName({"設計案群組_0", "設計案群組_10"}), "設計案群組_2");
}

TEST_F(ShowcaseManageRulesTest, RenameKeepsWholeValuesOfEveryEntry) {
    const std::string intro(150, 'i');
    const std::string name(120, 'n');
    // The intro is 150 characters and the show name 120. Both must survive whole when the file is
    // rewritten with the new name, together with every other key.
    home.Write("MyDesign/S0_Show.ini",
               Group("Old",
                     "GROUPLOCK=1\r\nFILENAME1=a.dg6\r\nSHOWNAME1=" + name + "\r\nINTRO1=" + intro +
                         "\r\nINTROFILENAME1=<QVDIR>a.htm\r\n",
                     1));
    const auto names = AnswerGroupName({"New"});
    CShowcaseManageRules rules(*document);
    // Modify renames the selected group, which is group 0 for fresh rules, through the name
    // dialog.
    rules.Modify();
    EXPECT_EQ(rules.GetGroupNames(), (std::vector<std::string>{"New"}));
    const std::string file = ReadGroup(0);
    EXPECT_NE(file.find("GROUPNAME=New\r\n"), std::string::npos);
    EXPECT_NE(file.find("INTRO1=" + intro + "\r\n"), std::string::npos);
    EXPECT_NE(file.find("SHOWNAME1=" + name + "\r\n"), std::string::npos);
    EXPECT_NE(file.find("FILENAME1=a.dg6\r\n"), std::string::npos);
    EXPECT_NE(file.find("GROUPLOCK=1\r\n"), std::string::npos);
    EXPECT_NE(file.find("INTROFILENAME1=<QVDIR>a.htm\r\n"), std::string::npos);
}

// Moving a group swaps the contents of the neighbouring numbered files through the temporary
// S_Show.tmp, which must be gone afterwards. The selection follows the moved group.
TEST_F(ShowcaseManageRulesTest, MovingAGroupSwapsItsFileWithTheNeighbours) {
    home.Write("MyDesign/S0_Show.ini", Group("First"));
    home.Write("MyDesign/S1_Show.ini", Group("Second"));
    const std::string first = ReadGroup(0);
    const std::string second = ReadGroup(1);
    CShowcaseManageRules rules(*document);
    rules.MoveUp();  // the first group goes nowhere
    EXPECT_EQ(ReadGroup(0), first);
    rules.MoveDown();
    EXPECT_EQ(ReadGroup(0), second);
    EXPECT_EQ(ReadGroup(1), first);
    EXPECT_EQ(rules.GetGroupNames(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(rules.GetSelectedGroup(), 1);
    EXPECT_FALSE(std::filesystem::exists(MyDesign("S_Show.tmp")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShowcaseManageRulesTest, AFailedGroupMoveLeavesBothFilesAndSaysSo) {
    home.Write("MyDesign/S0_Show.ini", Group("First"));
    home.Write("MyDesign/S1_Show.ini", Group("Second"));
    // A folder in the temporary name's place: no file can be renamed to it.
    home.Write("MyDesign/S_Show.tmp/keep", "x");
    const std::string first = ReadGroup(0);
    const std::string second = ReadGroup(1);
    // Moving down fails because the folder blocks the temporary name. Both files keep their
    // contents, the selection stays at 0, and exactly one message is shown.
    CShowcaseManageRules rules(*document);
    rules.MoveDown();
    EXPECT_EQ(ReadGroup(0), first);
    EXPECT_EQ(ReadGroup(1), second);
    EXPECT_EQ(rules.GetSelectedGroup(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "無法移動設計案群組，群組檔案保持原狀。");
}

TEST_F(ShowcaseManageRulesTest, DeletingAGroupMovesTheLaterOnesDown) {
    home.Write("MyDesign/S0_Show.ini", Group("A"));
    home.Write("MyDesign/S1_Show.ini", Group("B", "FILENAME1=b.dg6\r\nSHOWNAME1=B1\r\n", 1));
    home.Write("MyDesign/S2_Show.ini", Group("C"));
    const std::string c = ReadGroup(2);
    CShowcaseManageRules rules(*document);
    rules.SelectGroup(1);
    // The cancelled confirmation keeps all three files. The confirmed one removes B, moves S2's
    // contents into S1, and leaves the selection at 1, which is now C.
    answer = PromptAnswer::Cancel;
    rules.Delete();
    EXPECT_TRUE(GroupExists(2));
    answer = PromptAnswer::Ok;
    rules.Delete();
    EXPECT_EQ(messages.back(), "您確定要移除設計案群組: B ?");
    EXPECT_EQ(ReadGroup(1), c);
    EXPECT_FALSE(GroupExists(2));
    EXPECT_EQ(rules.GetGroupNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(rules.GetSelectedGroup(), 1);
    // The deleted group's designs go nowhere.
    EXPECT_EQ(home.Read("MyDesign/NonGroup.ini").find("b.dg6"), std::string::npos);
}

TEST_F(ShowcaseManageRulesTest, AddingADesignLeavesTheOpenDesignAsItWas) {
    home.Write("MyDesign/S0_Show.ini", Group("A"));
    home.Write("MyDesign/S1_Show.ini", Group("B"));
    // The added design is known to the built-in showcase by its group number.
    const std::string added = (home.Path() / "other" / "added.dg6").string();
    home.Write("other/added.dg6", "x");
    home.Write("Show/S1_Show.ini", Group("Built-in",
                                         "FILENAME1=" + pfs::ToStoredPath(added) +
                                             "\r\nSHOWNAME1=Added\r\nDESIGNER1=Lin\r\n",
                                         1));
    // The open design's path, show settings and group index are set here so the checks below can
    // show that adding another file leaves each one unchanged.
    const std::string open = (home.Path() / "open.dg6").string();
    document->SetDesignPath(open);
    document->Settings().showName = "Open";
    document->Settings().designer = "Me";
    document->Settings().intro = "Mine";
    document->SetShowGroupIndex(1);

    CShowcaseManageRules rules(*document);
    chosenFile = added;
    rules.AddDesign();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(rules.GetDesigns().size(), 1u);
    EXPECT_EQ(rules.GetDesigns()[0].showName, "Added");
    EXPECT_EQ(rules.GetDesigns()[0].designer, "Lin");
    // Below the program folder, the entry is stored relative to it.
    EXPECT_NE(ReadGroup(0).find("FILENAME1=other\\added.dg6\r\n"), std::string::npos);
    EXPECT_EQ(document->GetDesignPath(), open);
    EXPECT_EQ(document->Settings().showName, "Open");
    EXPECT_EQ(document->Settings().designer, "Me");
    EXPECT_EQ(document->Settings().intro, "Mine");
    EXPECT_EQ(document->GetShowGroupIndex(), 1);

    const std::string before = ReadGroup(0);
    // Adding the same file again is refused with one message, and group 0's file stays byte for
    // byte as it was.
    rules.AddDesign();
    EXPECT_EQ(messages, (std::vector<std::string>{"設計案已加入目前群組"}));
    EXPECT_EQ(ReadGroup(0), before);
    EXPECT_EQ(document->GetDesignPath(), open);
    // No group file is made in the built-in showcase by asking it.
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "Show" / "S0_Show.ini"));
}

TEST_F(ShowcaseManageRulesTest, AddingWithoutAGroupOrWithoutAFileChangesNothing) {
    CShowcaseManageRules rules(*document);
    // With no group at all, adding shows the no-group message and nothing else.
    rules.AddDesign();
    EXPECT_EQ(messages, (std::vector<std::string>{"無指定的群組"}));
    home.Write("MyDesign/S0_Show.ini", Group("A"));
    CShowcaseManageRules withGroup(*document);
    const std::string before = ReadGroup(0);
    withGroup.AddDesign();  // the open dialog is cancelled
    EXPECT_EQ(ReadGroup(0), before);
}

TEST_F(ShowcaseManageRulesTest, DeletedDesignMovesToTheUngroupedList) {
    home.Write("MyDesign/a.dg6", "a");
    home.Write("MyDesign/b.dg6", "b");
    home.Write("MyDesign/S0_Show.ini",
               Group("A",
                     "FILENAME1=" + pfs::ToStoredPath(MyDesign("a.dg6")) +
                         "\r\nSHOWNAME1=Alpha\r\nDESIGNER1=Lin\r\nINTRO1=Hall\r\n"
                         "FILENAME2=" +
                         pfs::ToStoredPath(MyDesign("b.dg6")) + "\r\nSHOWNAME2=Beta\r\n",
                     2));
    document->SetDesignPath("/open.dg6");
    document->Settings().showName = "Open";
    CShowcaseManageRules rules(*document);
    rules.SelectDesign(1);
    // After the confirmation, Beta leaves the group, COUNT drops to 1 and design 0 is selected.
    // Beta is added to NonGroup.ini, where its entry reads b.dg6, while the open design's path and
    // show name stay as they were.
    rules.Delete();
    EXPECT_EQ(messages, (std::vector<std::string>{"您確定要移除設計案展示: Beta ?"}));
    ASSERT_EQ(rules.GetDesigns().size(), 1u);
    EXPECT_EQ(rules.GetSelectedDesign(), 0);
    EXPECT_EQ(ReadGroup(0).find("COUNT=1\r\n") != std::string::npos, true);
    const std::string ungrouped = home.Read("MyDesign/NonGroup.ini");
    EXPECT_NE(ungrouped.find("FILENAME1=b.dg6\r\n"), std::string::npos);
    EXPECT_NE(ungrouped.find("SHOWNAME1=Beta"), std::string::npos);
    EXPECT_EQ(document->GetDesignPath(), "/open.dg6");
    EXPECT_EQ(document->Settings().showName, "Open");
    EXPECT_EQ(document->GetShowGroupIndex(), 0);
}

TEST_F(ShowcaseManageRulesTest, DesignsMoveAndAreEditedWithTheirIntroductionPages) {
    home.Write("MyDesign/S0_Show.ini",
               Group("A",
                     "FILENAME1=a.dg6\r\nSHOWNAME1=Alpha\r\nINTROFILENAME1=a.htm\r\n"
                     "FILENAME2=b.dg6\r\nSHOWNAME2=Beta\r\nINTROFILENAME2=b.htm\r\n",
                     2));
    CShowcaseManageRules rules(*document);
    rules.SelectDesign(1);
    // Move Up swaps entries 1 and 2 together with their introduction file names.
    rules.MoveDown();  // the last goes nowhere
    rules.MoveUp();
    EXPECT_EQ(rules.GetSelectedDesign(), 0);
    std::string file = ReadGroup(0);
    EXPECT_NE(file.find("FILENAME1=b.dg6\r\nSHOWNAME1=Beta"), std::string::npos);
    EXPECT_NE(file.find("INTROFILENAME1=b.htm"), std::string::npos);
    EXPECT_NE(file.find("INTROFILENAME2=a.htm"), std::string::npos);

    // After the swap, design 1 is Alpha, so the dialog must open with that name. It then edits
    // both the show name and the intro.
    CScopedDialogRunner<ShowInfoRequest> info([](ShowInfoRequest& request) {
        EXPECT_EQ(request.showName, "Alpha");
        request.showName = "Alpha 2";
        request.intro = "line one\r\nline two\nthree";
        return true;
    });
    rules.EditDesign(1);
    EXPECT_EQ(rules.GetDesigns()[1].showName, "Alpha 2");
    file = ReadGroup(0);
    EXPECT_NE(file.find("SHOWNAME2=Alpha 2\r\n"), std::string::npos);
    // The intro's lines, ended by CRLF or LF, are joined with spaces, so the value stays on one
    // line of the file.
    EXPECT_NE(file.find("INTRO2=line one line two three\r\n"), std::string::npos);
}

TEST_F(ShowcaseManageRulesTest, ButtonsActOnTheListThatHadTheFocus) {
    home.Write("MyDesign/S0_Show.ini", Group("A", "FILENAME1=a.dg6\r\nSHOWNAME1=Alpha\r\n", 1));
    home.Write("MyDesign/S1_Show.ini", Group("B"));
    CShowcaseManageRules rules(*document);
    std::vector<std::string> asked;
    CScopedDialogRunner<ShowInfoRequest> info([&](ShowInfoRequest& request) {
        asked.push_back(request.showName);
        return false;
    });
    const auto names = AnswerGroupName({"Renamed"});
    // With a design selected, Modify opens the design's info dialog, which asks only about Alpha.
    // After SetFocus(Groups), Modify renames group 0 instead, and no further design dialog is
    // asked for.
    rules.SelectDesign(0);
    rules.Modify();
    EXPECT_EQ(asked, (std::vector<std::string>{"Alpha"}));
    rules.SetFocus(CShowcaseManageRules::Focus::Groups);
    rules.Modify();
    EXPECT_EQ(rules.GetGroupNames()[0], "Renamed");
    EXPECT_EQ(asked.size(), 1u);
}
