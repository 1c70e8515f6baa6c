/*
 * Checks RunStartupDesignLoop and RunBackToMenuLoop against a scripted IStartupFlowHost that
 * writes each call it gets into a log string. The manager answers with queued choice codes, and
 * each test compares the whole log with an expected string, so both which host calls are made and
 * their order are fixed. The back-to-menu loop first closes the design; after that it runs the
 * same choices, but a new or opened design ends with an activation of the 3D frame instead of show
 * and edit modes. An end asked for during a step stops the loop at once.
 */
#include "shell/StartupFlow.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Answers the manager with scripted codes and logs every step the loop takes.
class FakeStartupHost : public IStartupFlowHost {
public:
    // Consumed front first, one code per showing of the manager; an empty queue adds a failure and
    // answers leave.
    std::deque<int> choices;
    // One result per open call the script expects, consumed front first; false stands for a
    // cancelled open.
    std::deque<bool> openResults;
    bool loadResult = true;
    bool closeResult = true;
    bool recording = false;
    // The step during which the program is asked to end.
    std::string endDuring;
    // Once set it stays true, so ProgramEnding answers true from the named step onward.
    bool ending = false;
    std::string log;

    int ShowDesignManager(std::string& chosenPath) override {
        log += "manager;";
        // Set before the choice is returned, so the loop sees the end as soon as the manager
        // returns.
        ending = ending || endDuring == "manager";
        if (choices.empty()) {
            ADD_FAILURE() << "the manager was shown once too often";
            return kStartupLeave;
        }
        const int choice = choices.front();
        choices.pop_front();
        if (choice == kStartupOpenChosen) {
            // Only the open-chosen code fills the path, which LoadChosenDesign then writes to the
            // log.
            chosenPath = "/designs/house.dg6";
        }
        return choice;
    }
    void NewDesign() override { log += "new;"; }
    bool OpenDesignFromDialog() override {
        log += "open;";
        ending = ending || endDuring == "open";
        const bool opened = openResults.front();
        openResults.pop_front();
        return opened;
    }
    bool LoadChosenDesign(const std::string& path) override {
        log += "load " + path + ";";
        return loadResult;
    }
    bool CloseDesign() override {
        log += "close;";
        return closeResult;
    }
    bool HasBrowseRecording() const override { return recording; }
    void SetShowMode(int flag) override { log += "show " + std::to_string(flag) + ";"; }
    void SetEditMode(int mode) override { log += "edit " + std::to_string(mode) + ";"; }
    void Activate3DViewFrame() override { log += "activate;"; }
    void CloseMainWindow() override { log += "quit;"; }
    bool ProgramEnding() const override { return ending; }
};

struct FlowCase {
    const char* name;
    std::vector<int> choices;
    std::vector<bool> openResults;
    bool loadResult;
    bool recording;
    const char* startupLog;
    // Logged after the leading "close;" that the back-to-menu loop writes first.
    const char* backToMenuLog;  // after the design was closed
};

TEST(StartupFlowTest, EachChoiceRunsItsCommandAndEndsOrShowsTheManagerAgain) {
    // As the cases show, code 0 starts a new design, 1 opens the file dialog, 2 loads the chosen
    // design and 3 leaves; 4, -1 and 7 only show the manager again.
    const std::vector<FlowCase> cases = {
        {"new design", {0}, {}, true, false, "manager;new;", "manager;new;activate;"},
        {"open dialog", {1}, {true}, true, false, "manager;open;", "manager;open;activate;"},
        {"cancelled open shows the manager again",
         {1, 1},
         {false, true},
         true,
         false,
         "manager;open;manager;open;",
         "manager;open;manager;open;activate;"},
        {"chosen design without a recording",
         {2},
         {},
         true,
         false,
         "manager;load /designs/house.dg6;show 1;edit 911;",
         "manager;load /designs/house.dg6;activate;"},
        {"chosen design with a recording",
         {2},
         {},
         true,
         true,
         "manager;load /designs/house.dg6;show 1;edit 915;",
         "manager;load /designs/house.dg6;activate;"},
        {"a chosen design that fails to load still ends the loop without modes",
         {2},
         {},
         false,
         true,
         "manager;load /designs/house.dg6;",
         "manager;load /designs/house.dg6;activate;"},
        {"leave closes the main window", {3}, {}, true, false, "manager;quit;", "manager;quit;"},
        {"unknown codes show the manager again",
         {4, -1, 7, 0},
         {},
         true,
         false,
         "manager;manager;manager;manager;new;",
         "manager;manager;manager;manager;new;activate;"},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStartupHost startup;
        startup.choices.assign(c.choices.begin(), c.choices.end());
        startup.openResults.assign(c.openResults.begin(), c.openResults.end());
        startup.loadResult = c.loadResult;
        startup.recording = c.recording;
        // Runs synchronously; the log holds each host call in order.
        RunStartupDesignLoop(startup);
        EXPECT_EQ(startup.log, c.startupLog);
        // Every scripted choice was used, so the loop showed the manager exactly as often as the
        // script expects.
        EXPECT_TRUE(startup.choices.empty());

        FakeStartupHost back;
        back.choices.assign(c.choices.begin(), c.choices.end());
        back.openResults.assign(c.openResults.begin(), c.openResults.end());
        back.loadResult = c.loadResult;
        back.recording = c.recording;
        RunBackToMenuLoop(back);
        // The back-to-menu loop starts with a close; closeResult is true by default, so the
        // choices then run.
        EXPECT_EQ(back.log, std::string("close;") + c.backToMenuLog);
        EXPECT_TRUE(back.choices.empty());
    }
}

TEST(StartupFlowTest, BackToMenuDoesNothingMoreWhenTheUserKeepsTheDesign) {
    FakeStartupHost host;
    host.closeResult = false;
    // CloseDesign returns false, so the loop stops before showing the manager.
    RunBackToMenuLoop(host);
    EXPECT_EQ(host.log, "close;");
}

// An end asked for while the manager or the open dialog is up: the manager
// is not shown again and its answer runs nothing, not even leave.
TEST(StartupFlowTest, AnEndAskedForStopsTheLoopWithoutRunningTheAnswer) {
    struct EndCase {
        const char* endDuring;
        std::vector<int> choices;
        const char* log;
    };
    const std::vector<EndCase> cases = {
        {"manager", {kStartupLeave}, "manager;"},
        {"manager", {kStartupNewDesign}, "manager;"},
        {"open", {kStartupOpenDialog, kStartupNewDesign}, "manager;open;"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.log);
        FakeStartupHost startup;
        startup.endDuring = c.endDuring;
        startup.choices.assign(c.choices.begin(), c.choices.end());
        // An open that fails would normally show the manager again; here the end flag must stop
        // the loop first.
        startup.openResults = {false};
        RunStartupDesignLoop(startup);
        EXPECT_EQ(startup.log, c.log);

        FakeStartupHost back;
        back.endDuring = c.endDuring;
        back.choices.assign(c.choices.begin(), c.choices.end());
        back.openResults = {false};
        RunBackToMenuLoop(back);
        // The same end rule holds after the leading close of the back-to-menu loop.
        EXPECT_EQ(back.log, std::string("close;") + c.log);
    }
}

}  // namespace
