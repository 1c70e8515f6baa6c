/*
 * Tests that while a CSharedProgressWindow lives, operations opened one after another through
 * OpenProgressWindow share one window, each later request becoming a new stage of it. An operation
 * opened while another is still open gets a window of its own. WindowRecorder puts a
 * CScopedProgressWindowFactory in place that records each window the factory opens. Its Open
 * progress objects write steps, stages and closing back into the recorder's vector by index, so
 * the windows can still be checked after the progress objects are gone.
 */
#include "shell/progress/SharedProgressWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The windows the factory in place opened, each with the requests it was
// given (the one that opened it first), its steps and whether it closed.
class WindowRecorder {
public:
    // stages[0] is the request that opened the window. closed becomes true when the window's
    // progress object is destroyed.
    struct Window {
        std::vector<ProgressRequest> stages;
        int steps = 0;
        bool closed = false;
    };

    // Each factory call appends a window and returns a progress object that holds the window's
    // index, not a pointer. A later push_back may move the vector's elements, so a pointer could
    // dangle.
    WindowRecorder()
        : m_scope([this](const ProgressRequest& request) -> std::unique_ptr<IOperationProgress> {
              windows.push_back(Window{{request}, 0, false});
              return std::make_unique<Open>(*this, windows.size() - 1);
          }) {}

    std::vector<Window> windows;

private:
    class Open : public IOperationProgress {
    public:
        Open(WindowRecorder& owner, size_t index) : m_owner(owner), m_index(index) {}
        // Destroying the object is what closes the window, so closed is seen only after whoever
        // holds it releases it.
        ~Open() override { m_owner.windows[m_index].closed = true; }
        void StepIt() override { ++m_owner.windows[m_index].steps; }
        void StartStage(const ProgressRequest& request) override {
            m_owner.windows[m_index].stages.push_back(request);
        }

    private:
        WindowRecorder& m_owner;
        size_t m_index;
    };

    CScopedProgressWindowFactory m_scope;
};

// Collects the stage texts in order, so a window's stages can be compared in one expectation.
std::vector<std::string> TextsOf(const WindowRecorder::Window& window) {
    std::vector<std::string> texts;
    for (const ProgressRequest& stage : window.stages) {
        texts.push_back(stage.text);
    }
    return texts;
}

}  // namespace

TEST(SharedProgressWindowTest, OperationsOneAfterAnotherGoOnInOneWindowThatClosesWithTheScope) {
    WindowRecorder recorder;
    {
        const CSharedProgressWindow shared;
        struct Section {
            const char* text;
            int records;
        };
        for (const Section& section : {Section{"讀取牆面資料...", 3}, Section{"讀取地板資料...", 2},
                                       Section{"讀取天花板資料...", 1}}) {
            std::unique_ptr<IOperationProgress> progress =
                OpenProgressWindow({section.text, 1000, 1000 / section.records, true});
            for (int i = 0; i < section.records; ++i) {
                progress->StepIt();
            }
        }
        // Each section's unique_ptr is gone here, yet the window stays open until the shared scope
        // ends.
        ASSERT_EQ(recorder.windows.size(), 1u);
        EXPECT_FALSE(recorder.windows[0].closed);
    }
    ASSERT_EQ(recorder.windows.size(), 1u);
    const WindowRecorder::Window& window = recorder.windows[0];
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(window.steps, 6);
    EXPECT_EQ(TextsOf(window), (std::vector<std::string>{"讀取牆面資料...", "讀取地板資料...",
                                                         "讀取天花板資料..."}));
    // Each later stage brings its own range, step and abort button.
    EXPECT_EQ(window.stages[1].range, 1000);
    EXPECT_EQ(window.stages[1].step, 500);
    EXPECT_TRUE(window.stages[2].abortButton);

    // Past the scope every operation opens its own window again.
    OpenProgressWindow({"存檔中，請稍候...", 10, 1, false});
    OpenProgressWindow({"存檔中，請稍候...", 10, 1, false});
    EXPECT_EQ(recorder.windows.size(), 3u);
}

TEST(SharedProgressWindowTest, AnOperationInsideAnotherGetsAWindowOfItsOwn) {
    WindowRecorder recorder;
    const CSharedProgressWindow shared;
    std::unique_ptr<IOperationProgress> outer =
        OpenProgressWindow({"讀取牆面資料...", 10, 1, true});
    {
        // Because outer is still alive, this request gets a second window instead of a stage in
        // the first.
        std::unique_ptr<IOperationProgress> inner =
            OpenProgressWindow({"計算中, 請稍候 ...", 4, 1, false});
        inner->StepIt();
        ASSERT_EQ(recorder.windows.size(), 2u);
        EXPECT_EQ(recorder.windows[1].steps, 1);
    }
    EXPECT_TRUE(recorder.windows[1].closed);
    // The outer operation goes on in the shared window, and the next one
    // after it takes that window again.
    outer->StepIt();
    EXPECT_EQ(recorder.windows[0].steps, 1);
    EXPECT_EQ(TextsOf(recorder.windows[0]), std::vector<std::string>{"讀取牆面資料..."});
    outer.reset();
    // After outer is reset, the shared window is still open. This operation therefore steps window
    // 0 to 2, and no third window is made.
    OpenProgressWindow({"讀取地板資料...", 10, 1, true})->StepIt();
    EXPECT_EQ(recorder.windows.size(), 2u);
    EXPECT_EQ(recorder.windows[0].steps, 2);
    EXPECT_FALSE(recorder.windows[0].closed);
}
