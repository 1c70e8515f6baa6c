/*
 * Tests how messages and file-name requests reach their handlers. With no handler, each call gives
 * the answer that lets nothing happen. CScopedPromptHandlers installs the handlers for one scope
 * and restores the previous ones when it ends. CHeldPrompts defers plain messages and load
 * warnings until Release, and drops them if Release is never called. Questions and ShowMessageNow
 * go through even during a hold.
 */
#include "foundation/Prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// No handler is installed here, so these calls show which answer is the harmless default for each
// button set.
TEST(Prompt, WithoutHandlerAnswersWhatChangesNothing) {
    EXPECT_EQ(ShowMessage("a", PromptButtons::Ok), PromptAnswer::Ok);
    // Cancel: a 是/否 question's 否 may be what lets work go.
    EXPECT_EQ(ShowMessage("b", PromptButtons::YesNo), PromptAnswer::Cancel);
    EXPECT_EQ(ShowMessage("c", PromptButtons::YesNoCancel), PromptAnswer::Cancel);
    // An empty FileNameRequest with no handler yields no name at all, not an empty one.
    EXPECT_FALSE(AskFileName(FileNameRequest{}).has_value());
}

TEST(Prompt, ScopedHandlersAnswerAndAreRestored) {
    std::string seen;
    {
        CScopedPromptHandlers handlers(
            [&](const MessageRequest& r) {
                seen = r.text;
                return PromptAnswer::Yes;
            },
            [](const FileNameRequest& r) { return std::optional<std::string>(r.defaultName); });
        EXPECT_EQ(ShowMessage("是否確定中斷?", PromptButtons::YesNo), PromptAnswer::Yes);
        FileNameRequest request;
        request.defaultName = "zadivav.ini";
        EXPECT_EQ(AskFileName(request), "zadivav.ini");
        // AskNonEmptyFileName passes a non-empty answer through unchanged.
        EXPECT_EQ(AskNonEmptyFileName(request), "zadivav.ini");
        request.defaultName.clear();
        EXPECT_EQ(AskFileName(request), "");
        // An empty answer comes back from AskFileName as "", but AskNonEmptyFileName turns it into
        // no value.
        EXPECT_FALSE(AskNonEmptyFileName(request).has_value());
    }
    EXPECT_EQ(seen, "是否確定中斷?");
    // Once the scope ends, the default handling is back, so the yes/no question gives Cancel
    // again.
    EXPECT_EQ(ShowMessage("d", PromptButtons::YesNo), PromptAnswer::Cancel);
}

namespace {

// Records every message and load warning shown, in order; the warning whose
// path is spareAt asks to be spared the rest.
class RecordedPrompts {
public:
    // The message handler records the text and says Yes. The load-warning handler records format
    // plus path and returns true for spareAt, which stops any later warnings in a release.
    RecordedPrompts()
        : m_handlers([this](const MessageRequest& r) {
              shown.push_back(r.text);
              return PromptAnswer::Yes;
          }) {
        SetLoadWarningHandler([this](std::string_view format, std::string_view path) {
            shown.push_back(std::string(format) + std::string(path));
            return path == spareAt;
        });
    }
    // Clears the load-warning handler so that no later call reaches this object's members after it
    // is destroyed.
    ~RecordedPrompts() { SetLoadWarningHandler({}); }

    std::vector<std::string> shown;
    std::string spareAt;

private:
    CScopedPromptHandlers m_handlers;
};

}  // namespace

// Under the hold, the message text is queued twice and three warnings are queued. The release
// shows the text once, then a.jpg and b.jpg. Because b.jpg asks to be spared, c.jpg is never
// shown.
TEST(Prompt, HeldPromptsWaitForTheReleaseAndAreDroppedWithoutIt) {
    RecordedPrompts recorded;
    recorded.spareAt = "b.jpg";
    {
        CHeldPrompts held;
        // A held plain message answers Ok at once, and a held warning answers false, since the
        // handler has not yet been consulted.
        EXPECT_EQ(ShowMessage("模型重建失敗"), PromptAnswer::Ok);
        EXPECT_FALSE(ShowLoadWarning("找不到 ", "a.jpg"));
        EXPECT_FALSE(ShowLoadWarning("找不到 ", "b.jpg"));
        EXPECT_FALSE(ShowLoadWarning("找不到 ", "c.jpg"));
        ShowMessage("模型重建失敗");
        // A question and a refusal cannot wait.
        EXPECT_EQ(ShowMessage("是否繼續?", PromptButtons::YesNo), PromptAnswer::Yes);
        ShowMessageNow("損壞");
        EXPECT_EQ(recorded.shown, (std::vector<std::string>{"是否繼續?", "損壞"}));
        recorded.shown.clear();
        held.Release();
        // Each text once; the warnings until the user asked to be spared.
        EXPECT_EQ(recorded.shown,
                  (std::vector<std::string>{"模型重建失敗", "找不到 a.jpg", "找不到 b.jpg"}));
        // Released, the prompts go straight through again.
        ShowMessage("e");
        EXPECT_EQ(recorded.shown.back(), "e");
    }
    recorded.shown.clear();
    {
        // This hold ends without Release, so both queued prompts are thrown away.
        CHeldPrompts held;
        ShowMessage("模型重建失敗");
        ShowLoadWarning("找不到 ", "a.jpg");
    }
    EXPECT_TRUE(recorded.shown.empty());
    ShowMessage("f");
    EXPECT_EQ(recorded.shown, std::vector<std::string>{"f"});
}

TEST(Prompt, CancelAsTheDefaultReachesTheHandlerAlsoThroughAHold) {
    // With no handler, a question that defaults to Cancel returns Cancel.
    EXPECT_EQ(AskWithCancelDefault("確定刪除  "), PromptAnswer::Cancel);
    std::vector<MessageRequest> asked;
    CScopedPromptHandlers handlers([&](const MessageRequest& r) {
        asked.push_back(r);
        return PromptAnswer::Ok;
    });
    CHeldPrompts held;
    EXPECT_EQ(AskWithCancelDefault("確定刪除  "), PromptAnswer::Ok);
    // Asking with OkCancel explicitly does not set cancelDefault; only AskWithCancelDefault sets
    // it. Both questions still reach the handler despite the hold.
    ShowMessage("是否繼續?", PromptButtons::OkCancel);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].buttons, PromptButtons::OkCancel);
    EXPECT_TRUE(asked[0].cancelDefault);
    EXPECT_FALSE(asked[1].cancelDefault);
}
