/*
 * Holds three process-wide handlers, for messages, file names and load warnings, in function-local
 * statics that the setters and scoped objects replace. CHeldPrompts instances stack through
 * ActiveHold: each swaps in handlers that queue Ok messages and warnings, keeps the ones it
 * replaced and the hold it sits in, and puts them back on Restore. Release replays the queue
 * through whatever handlers are current after that, and ShowMessageNow goes around every hold to
 * the handler the outermost one replaced.
 */
#include "foundation/Prompt.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

MessageHandler& CurrentMessageHandler() {
    static MessageHandler handler;
    return handler;
}

FileNameHandler& CurrentFileNameHandler() {
    static FileNameHandler handler;
    return handler;
}

LoadWarningHandler& CurrentLoadWarningHandler() {
    static LoadWarningHandler handler;
    return handler;
}

// Without a user to ask, take the answer that leaves everything as it is.
PromptAnswer HeadlessAnswer(PromptButtons buttons) {
    // Ok only for a lone Ok button; every question, Yes/No included, is answered Cancel.
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
}

PromptAnswer Dispatch(const MessageHandler& handler, const MessageRequest& request) {
    if (handler) {
        return handler(request);
    }
    // The precision form prints a string_view, which need not end in a null.
    std::fprintf(stderr, "velmora: %.*s\n", static_cast<int>(request.text.size()),
                 request.text.data());
    return HeadlessAnswer(request.buttons);
}

PromptAnswer Dispatch(const MessageHandler& handler, std::string_view text, PromptButtons buttons,
                      PromptIcon icon) {
    return Dispatch(handler, MessageRequest{std::string(text), buttons, icon});
}

CHeldPrompts*& ActiveHold() {
    static CHeldPrompts* hold = nullptr;
    return hold;
}

}  // namespace

PromptAnswer ShowMessage(std::string_view text, PromptButtons buttons, PromptIcon icon) {
    return Dispatch(CurrentMessageHandler(), text, buttons, icon);
}

PromptAnswer AskWithCancelDefault(std::string_view text, PromptIcon icon) {
    MessageRequest request{std::string(text), PromptButtons::OkCancel, icon};
    request.cancelDefault = true;
    return Dispatch(CurrentMessageHandler(), request);
}

PromptAnswer ShowMessageNow(std::string_view text, PromptButtons buttons, PromptIcon icon) {
    const CHeldPrompts* outermost = ActiveHold();
    if (outermost == nullptr) {
        return ShowMessage(text, buttons, icon);
    }
    // ActiveHold is the innermost hold, whose saved handler is only its outer hold's queueing one;
    // the outermost hold saved the handler in place before any hold began.
    while (outermost->m_outer != nullptr) {
        outermost = outermost->m_outer;
    }
    return Dispatch(outermost->m_previousMessage, text, buttons, icon);
}

CHeldPrompts::CHeldPrompts()
    : m_previousMessage(CurrentMessageHandler()),
      m_previousWarning(CurrentLoadWarningHandler()),
      m_outer(ActiveHold()) {
    ActiveHold() = this;
    CurrentMessageHandler() = [this](const MessageRequest& request) {
        // Questions go on to the replaced handler, which for a nested hold is the outer hold's,
        // until one that shows them.
        if (request.buttons != PromptButtons::Ok) {
            return Dispatch(m_previousMessage, request);
        }
        m_held.push_back({false, request, {}});
        return PromptAnswer::Ok;
    };
    CurrentLoadWarningHandler() = [this](std::string_view format, std::string_view path) {
        Held held;
        held.warning = true;
        held.message.text = format;
        held.path = path;
        m_held.push_back(std::move(held));
        // False, so the load goes on warning and each later warning is queued too.
        return false;
    };
}

CHeldPrompts::~CHeldPrompts() {
    Restore();
}

void CHeldPrompts::Restore() {
    // Release and the destructor both call this; the flag makes the second call do nothing, so the
    // handlers are not moved back twice.
    if (!m_holding) {
        return;
    }
    m_holding = false;
    // Handlers are put back before the queue is replayed, so in a nested hold the replayed prompts
    // are queued again by the outer hold.
    CurrentMessageHandler() = std::move(m_previousMessage);
    CurrentLoadWarningHandler() = std::move(m_previousWarning);
    ActiveHold() = m_outer;
}

void CHeldPrompts::Release() {
    Restore();
    const std::vector<Held> held = std::move(m_held);
    m_held.clear();
    std::vector<std::string> shown;
    bool spared = false;
    for (const Held& prompt : held) {
        if (prompt.warning) {
            // Once a warning returns true, the warnings after it are dropped, while later messages
            // are still shown.
            if (!spared) {
                spared = ShowLoadWarning(prompt.message.text, prompt.path);
            }
            continue;
        }
        // Repeated texts show once: three held "X" and one "Y" show X, then Y.
        if (std::find(shown.begin(), shown.end(), prompt.message.text) == shown.end()) {
            shown.push_back(prompt.message.text);
            ShowMessage(prompt.message.text, prompt.message.buttons, prompt.message.icon);
        }
    }
}

std::optional<std::string> AskFileName(const FileNameRequest& request) {
    const FileNameHandler& handler = CurrentFileNameHandler();
    if (handler) {
        return handler(request);
    }
    return std::nullopt;
}

std::optional<std::string> AskNonEmptyFileName(const FileNameRequest& request) {
    std::optional<std::string> path = AskFileName(request);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    return path;
}

bool ShowLoadWarning(std::string_view format, std::string_view path) {
    const LoadWarningHandler& handler = CurrentLoadWarningHandler();
    if (handler) {
        return handler(format, path);
    }
    // Without a window the warning goes to the log, the path in its place.
    std::string text(format);
    // Only the first "%s" is replaced: "cannot find %s" with "a.png" logs "cannot find a.png".
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, path);
    }
    std::fprintf(stderr, "velmora: %s\n", text.c_str());
    return false;
}

void SetLoadWarningHandler(LoadWarningHandler handler) {
    CurrentLoadWarningHandler() = std::move(handler);
}

void SetMessageHandler(MessageHandler handler) {
    CurrentMessageHandler() = std::move(handler);
}

void SetFileNameHandler(FileNameHandler handler) {
    CurrentFileNameHandler() = std::move(handler);
}

// The load warning handler is left as it is by this scope.
CScopedPromptHandlers::CScopedPromptHandlers(MessageHandler message, FileNameHandler fileName)
    : m_previousMessage(std::exchange(CurrentMessageHandler(), std::move(message))),
      m_previousFileName(std::exchange(CurrentFileNameHandler(), std::move(fileName))) {}

CScopedPromptHandlers::~CScopedPromptHandlers() {
    CurrentMessageHandler() = std::move(m_previousMessage);
    CurrentFileNameHandler() = std::move(m_previousFileName);
}
