/*
 * Exercises the progress dialog and the operation machinery around it. It checks that creating a
 * window lowers the document's abort flag, that stepping restores the kept text and moves the
 * gauge, that stages restart the bar, and that an abort needs confirmation. It also checks that
 * the program is disabled and timer events are held while any progress window is open, and covers
 * the delayed window that OpenProgressDialog returns. The fixture points the active-document
 * accessor at a fresh document, so the flag the dialog sets can be read through
 * document->GetAbort(). TimerHandler stands in for the main frame: it routes every timer event
 * through CPumpedOperation::DeferTimer and counts whether each was held or handled.
 */
#include "shell/progress/ProgressDlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/ApplicationValues.h"
#include "foundation/Prompt.h"
#include "shell/progress/ProgressPacing.h"
#include "shell/progress/ProgressWindow.h"
#include "shell/progress/PumpedOperation.h"
#include "support/TempFolder.h"

namespace {

// Takes its timer's events the way the main frame does.
class TimerHandler : public wxEvtHandler {
public:
    static constexpr int kTimerId = 2;

    // The timer is owned by this handler, so its events, tagged with kTimerId, come back here.
    TimerHandler() : timer(this, kTimerId) {
        Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
            // DeferTimer returns true while an operation runs, and such an event is only counted
            // as deferred. The tests below show one held event per handler coming back after the
            // last window closes.
            if (CPumpedOperation::DeferTimer(*this, event)) {
                ++deferred;
                return;
            }
            ++handled;
        });
    }

    // Dispatches a timer event synchronously without waiting for the timer, so a test controls
    // exactly when each event arrives.
    void Fire() {
        wxTimerEvent event(timer);
        ProcessEvent(event);
    }

    wxTimer timer;
    int handled = 0;
    int deferred = 0;
};

// Returns null when no progress dialog is visible, which the short-job tests use to prove no
// window appeared.
CProgressDlg* ShownProgressWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<CProgressDlg*>(window); dialog && dialog->IsShown()) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

class ProgressDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(home.Path());
        document = std::make_unique<CHousDoc>();
        // The dialog reads and raises the abort flag through this accessor.
        SetActiveHousDocAccessor([this] { return document.get(); });
    }
    // Cleared so that nothing reaches the document after the fixture frees it.
    void TearDown() override { SetActiveHousDocAccessor({}); }

    wxString TextOf(const CProgressDlg& dialog) const {
        return static_cast<wxStaticText*>(dialog.FindWindow(CProgressDlg::kTextId))->GetLabel();
    }

    // Sends the click straight to the abort button's handler, so the confirmation and its effect
    // on the flag happen before this returns.
    void PressAbort(CProgressDlg& dialog) {
        wxCommandEvent click(wxEVT_BUTTON, CProgressDlg::kAbortId);
        click.SetEventObject(dialog.FindWindow(CProgressDlg::kAbortId));
        dialog.FindWindow(CProgressDlg::kAbortId)->GetEventHandler()->ProcessEvent(click);
    }

    TempFolder home;
    std::unique_ptr<CHousDoc> document;
};

TEST_F(ProgressDlgTest, StepsShowTheKeptTextAndMoveTheBar) {
    // Raised beforehand to show that opening the window lowers it. The false argument below keeps
    // the abort button hidden.
    document->SetAbort(1);
    CProgressDlg dialog(nullptr, "讀取中...", 1000, false);
    EXPECT_EQ(document->GetAbort(), 0);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_FALSE(dialog.FindWindow(CProgressDlg::kAbortId)->IsShown());

    // Seven steps of 142 give 7 x 142 = 994, inside the range of 1000. Stepping puts back the
    // constructor's kept text over what SetText wrote.
    dialog.SetStep(142);
    dialog.SetText("牆面");
    EXPECT_EQ(TextOf(dialog).utf8_string(), "牆面");
    for (int i = 0; i < 7; ++i) {
        dialog.StepIt();
    }
    EXPECT_EQ(TextOf(dialog).utf8_string(), "讀取中...");
    auto* gauge = static_cast<wxGauge*>(dialog.FindWindow(CProgressDlg::kProgressId));
    EXPECT_EQ(gauge->GetRange(), 1000);
    EXPECT_EQ(gauge->GetValue(), 994);
}

// The window going on to the next operation shows it as a new window would.
TEST_F(ProgressDlgTest, NextStageStartsTheBarOverWithItsTextAndAbortButton) {
    CProgressDlg dialog(nullptr, "讀取牆面資料...", 1000, false);
    dialog.SetStep(250);
    dialog.StepIt();
    dialog.StepIt();
    document->SetAbort(1);

    // The arguments are text, range, step and whether to show the abort button. The new stage
    // zeroes the gauge and lowers the abort flag again, so one step then reads 500.
    dialog.StartStage("讀取地板資料...", 1000, 500, true);
    auto* gauge = static_cast<wxGauge*>(dialog.FindWindow(CProgressDlg::kProgressId));
    EXPECT_EQ(gauge->GetValue(), 0);
    EXPECT_EQ(document->GetAbort(), 0);
    EXPECT_TRUE(dialog.FindWindow(CProgressDlg::kAbortId)->IsShown());
    dialog.SetText("其他");
    dialog.StepIt();
    EXPECT_EQ(TextOf(dialog).utf8_string(), "讀取地板資料...");
    EXPECT_EQ(gauge->GetValue(), 500);

    // A stage with false hides the abort button again, and its range of 10 replaces 1000.
    dialog.StartStage("讀取天花板資料...", 10, 1, false);
    EXPECT_EQ(gauge->GetRange(), 10);
    EXPECT_FALSE(dialog.FindWindow(CProgressDlg::kAbortId)->IsShown());
}

TEST_F(ProgressDlgTest, AbortRaisesTheFlagOnlyWhenConfirmed) {
    std::vector<MessageRequest> asked;
    // The answer is changed between the two presses. No leaves the flag at 0, and Yes raises it to
    // 1.
    PromptAnswer answer = PromptAnswer::No;
    CScopedPromptHandlers prompts([&](const MessageRequest& request) {
        asked.push_back(request);
        return answer;
    });

    // With two-step construction there is no kept text, so SetText survives the step below.
    CProgressDlg dialog(nullptr);
    dialog.Create();
    dialog.SetText("存檔中，請稍候...");
    dialog.SetRange(0, 10);
    dialog.SetStep(1);
    dialog.StepItNoPump();
    // Without a kept text the line stays as set.
    EXPECT_EQ(TextOf(dialog).utf8_string(), "存檔中，請稍候...");

    PressAbort(dialog);
    EXPECT_EQ(document->GetAbort(), 0);
    answer = PromptAnswer::Yes;
    PressAbort(dialog);
    EXPECT_EQ(document->GetAbort(), 1);

    // Both presses asked the same question; only the first request is inspected.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "是否確定中斷?");
    EXPECT_EQ(asked[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(asked[0].icon, PromptIcon::Warning);
}

TEST_F(ProgressDlgTest, AbortFlagLastsUntilTheNextWindow) {
    CScopedPromptHandlers prompts([](const MessageRequest&) { return PromptAnswer::Yes; });
    {
        CProgressDlg dialog(nullptr, "解壓縮中...", 100, true);
        EXPECT_TRUE(dialog.FindWindow(CProgressDlg::kAbortId)->IsShown());
        PressAbort(dialog);
    }
    // The flag outlives the window that raised it. Only Create, not the default constructor,
    // lowers it for the next window.
    EXPECT_EQ(document->GetAbort(), 1);
    CProgressDlg next(nullptr);
    EXPECT_EQ(document->GetAbort(), 1);
    next.Create();
    EXPECT_EQ(document->GetAbort(), 0);
}

// A command or a timer handled while a step pumps events could change or
// free the scene being written; only the progress window takes input.
TEST_F(ProgressDlgTest, OpenWindowLocksTheProgramAndHoldsItsTimers) {
    // The top-level frame is allocated with new and released by Destroy at the end.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();
    TimerHandler timers;
    {
        CProgressDlg dialog(frame, "存檔中，請稍候...", 1000, true);
        EXPECT_FALSE(frame->IsEnabled());
        EXPECT_TRUE(dialog.IsEnabled());
        EXPECT_TRUE(dialog.FindWindow(CProgressDlg::kAbortId)->IsEnabled());

        // A 5 ms timer and 5 ms sleeps let real timer events arrive while StepIt pumps. The loop
        // ends after three are deferred or after 200 steps.
        timers.timer.Start(5);
        for (int i = 0; i < 200 && timers.deferred < 3; ++i) {
            wxMilliSleep(5);
            dialog.StepIt();
        }
        timers.timer.Stop();
        EXPECT_GE(timers.deferred, 3);
        EXPECT_EQ(timers.handled, 0);
    }
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(CPumpedOperation::IsRunning());
    // The timer comes back once, from the event loop, not from the closing.
    EXPECT_EQ(timers.handled, 0);
    // Closing only queues the held event. ProcessPendingEvents delivers it, once, although at
    // least three were deferred.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(timers.handled, 1);
    frame->Destroy();
}

TEST_F(ProgressDlgTest, TimersWaitForTheLastOfNestedWindows) {
    TimerHandler timers;
    auto gone = std::make_unique<TimerHandler>();
    {
        CProgressDlg outer(nullptr, "讀取中...", 10, false);
        {
            CProgressDlg inner(nullptr);
            inner.Create();
            // Both events are deferred while two windows are open.
            timers.Fire();
            gone->Fire();
        }
        // Closing the inner window releases nothing because the outer one is still open.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(timers.handled, 0);
        EXPECT_TRUE(CPumpedOperation::IsRunning());
        timers.Fire();
        // A handler that goes during the operation gets nothing afterwards.
        gone.reset();
    }
    // After the outer window closes, the counts show two deferrals but one delivery: the two held
    // events of timers arrive as one, and the destroyed handler receives nothing.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(timers.deferred, 2);
    EXPECT_EQ(timers.handled, 1);
    // Without a window a timer acts at once.
    timers.Fire();
    EXPECT_EQ(timers.handled, 2);
}

// A job that ends within the delay shows nothing and handles no events
// (input could reach the program while it changes the design), yet starts
// as a window would: the abort flag lowered and the timers held.
TEST_F(ProgressDlgTest, AShortJobShowsNoWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();
    TimerHandler timers;
    int eventsHandled = 0;
    document->SetAbort(1);
    const auto started = std::chrono::steady_clock::now();
    {
        // The arguments are text, range, step and the abort button. The job lowers the flag at
        // once even though no window is shown yet.
        const std::unique_ptr<IOperationProgress> job =
            OpenProgressDialog({"讀取牆面資料...", 1000, 10, true});
        EXPECT_EQ(document->GetAbort(), 0);
        bool windowSeen = false;
        for (int i = 0; i < 100; ++i) {
            // Each round queues a call on the frame. If StepIt or KeepResponsive pumped events,
            // eventsHandled would rise above the 0 expected later.
            frame->CallAfter([&] { ++eventsHandled; });
            job->StepIt();
            job->KeepResponsive();
            windowSeen = windowSeen || ShownProgressWindow() != nullptr;
        }
        EXPECT_FALSE(windowSeen);
        job->StartStage({"讀取地板資料...", 1000, 500, true});
        job->StepIt();
        // Even without a window the timer is held, which is counted in deferred below, and the
        // frame stays enabled.
        timers.Fire();
        EXPECT_TRUE(frame->IsEnabled());
    }
    // If the block itself took longer than kShowDelay, the window could rightly have shown. The
    // test therefore stops here instead of reporting false failures.
    ASSERT_LT(std::chrono::steady_clock::now() - started, CProgressPacing::kShowDelay)
        << "the machine was too slow for a short job";
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_EQ(eventsHandled, 0);
    EXPECT_EQ(timers.deferred, 1);
    // The held timer event is delivered only now, from the event loop.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(timers.handled, 1);
    frame->Destroy();
}

// Past the delay the window shows what the job has reached, handles events
// at a bounded rate, locks the program, and its abort stops the job.
TEST_F(ProgressDlgTest, ALongJobShowsTheWindowWhereTheJobIsAndCanBeAborted) {
    using Clock = CProgressPacing::Clock;
    CScopedPromptHandlers prompts([](const MessageRequest&) { return PromptAnswer::Yes; });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();
    const Clock::time_point started = Clock::now();
    {
        const std::unique_ptr<IOperationProgress> job =
            OpenProgressDialog({"讀取光源資料...", 1000, 100, false});
        job->StepIt();
        job->StartStage({"讀取牆面資料...", 1000, 5, true});
        CProgressDlg* shown = nullptr;
        int steps = 0;
        // Steps every 20 ms until a window appears, for at most 100 steps, about two seconds. The
        // gauge then reads steps x 5.
        while (shown == nullptr && steps < 100) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            job->StepIt();
            ++steps;
            shown = ShownProgressWindow();
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_GE(Clock::now() - started, CProgressPacing::kShowDelay);
        EXPECT_EQ(TextOf(*shown).utf8_string(), "讀取牆面資料...");
        auto* gauge = static_cast<wxGauge*>(shown->FindWindow(CProgressDlg::kProgressId));
        EXPECT_EQ(gauge->GetRange(), 1000);
        EXPECT_EQ(gauge->GetValue(), steps * 5);
        EXPECT_TRUE(shown->FindWindow(CProgressDlg::kAbortId)->IsShown());
        EXPECT_FALSE(frame->IsEnabled());
        EXPECT_EQ(document->GetAbort(), 0);

        // Stepping as fast as it can, the job handles events once per
        // interval, not at every step, and not never.
        int passes = 0;
        // waiting keeps at most one queued call outstanding, and each call that runs counts as one
        // event pass. If six intervals elapse, passes must be between 2 and 7.
        bool waiting = false;
        const Clock::time_point fastStart = Clock::now();
        while (Clock::now() - fastStart < 6 * CProgressPacing::kEventInterval) {
            if (!waiting) {
                waiting = true;
                shown->CallAfter([&] {
                    waiting = false;
                    ++passes;
                });
            }
            job->StepIt();
        }
        const auto fast = Clock::now() - fastStart;
        EXPECT_GE(passes, 2);
        EXPECT_LE(passes, fast / CProgressPacing::kEventInterval + 1);

        // The click reaches the window at the job's next event pass.
        wxWindow* button = shown->FindWindow(CProgressDlg::kAbortId);
        // The click is queued, not processed, so it waits for a pass. Sleeping one interval makes
        // the next StepIt take a pass, and the prompt answers Yes, so the flag is raised.
        auto* click = new wxCommandEvent(wxEVT_BUTTON, CProgressDlg::kAbortId);
        click->SetEventObject(button);
        button->GetEventHandler()->QueueEvent(click);
        std::this_thread::sleep_for(CProgressPacing::kEventInterval);
        job->StepIt();
        EXPECT_EQ(document->GetAbort(), 1);
    }
    // Destroying the job closes the window and re-enables the frame, but the raised abort flag
    // remains.
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_FALSE(CPumpedOperation::IsRunning());
    EXPECT_EQ(document->GetAbort(), 1);
    frame->Destroy();
}
