#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Prompt.h"

// The texts the message seam was asked to show, each answered with OK;
// whileShown runs while a message is up, as a user's action would.
class RecordedMessages {
public:
    explicit RecordedMessages(std::function<void()> whileShown = {})
        : m_whileShown(std::move(whileShown)) {
        SetMessageHandler([this](const MessageRequest& request) {
            texts.push_back(request.text);
            if (m_whileShown) {
                m_whileShown();
            }
            return PromptAnswer::Ok;
        });
    }
    ~RecordedMessages() { SetMessageHandler({}); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    std::vector<std::string> texts;

private:
    std::function<void()> m_whileShown;
};
