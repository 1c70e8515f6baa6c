#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/Prompt.h"

// The real dialogs behind the prompt seam: message boxes and file dialogs
// over the window the person works in, captioned with the program's name.

PromptAnswer ShowMessageDialog(const MessageRequest& request);

// The chosen path (UTF-8); nothing when cancelled. A save dialog's name
// field selects its whole name, so a name typed over it is the name chosen;
// a name saved gets the filter's extension (AddDefaultExtension), and the
// dialog asks before replacing the file of that name. The filters list
// their files whatever the case of the names.
std::optional<std::string> ShowFileNameDialog(const FileNameRequest& request);

// The load warning with its box "忽略所有警告"; true when it was ticked.
bool ShowLoadWarningDialog(std::string_view format, std::string_view path);

// Makes the three above the handlers of the prompt seam, and the refine
// level dialog the answer to its question.
void InstallPromptDialogs();
