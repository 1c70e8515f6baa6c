#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IFileDialogExtras;

// The one seam through which the model layers ask the user something: a
// message box or a file name. The shell installs handlers that show real
// dialogs; tests install handlers that answer; with no handler a message is
// logged to stderr and answered with the choice that changes nothing, so a
// headless run never blocks.

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { Information, Warning, Error, Question };
// Cancel also answers a 是/否 question dismissed without a choice (Escape,
// the close box): the caller gives up what asked, as 否 may let work go.
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::Information;
    // Enter answers Cancel: for a question whose OK cannot be taken back.
    bool cancelDefault = false;
};

struct FileNameRequest {
    bool save = false;
    std::string title;
    std::string filter;  // "描述 (*.ext)|*.ext||" as the dialogs write it
    std::string defaultName;
    std::string folder;
    // The filter selected at the start, counted from 0.
    int filterIndex = 0;
    // Controls shown beside the dialog's own, told each change of the
    // selected file and filter; null for a plain dialog.
    IFileDialogExtras* extras = nullptr;
    // A save dialog asks before naming an existing file; off for a caller
    // that changes the name afterwards and asks about the name it writes.
    bool overwritePrompt = true;
};

using MessageHandler = std::function<PromptAnswer(const MessageRequest&)>;
using FileNameHandler = std::function<std::optional<std::string>(const FileNameRequest&)>;

PromptAnswer ShowMessage(std::string_view text, PromptButtons buttons = PromptButtons::Ok,
                         PromptIcon icon = PromptIcon::Information);

// An OK and Cancel question with Cancel as the default button.
PromptAnswer AskWithCancelDefault(std::string_view text, PromptIcon icon = PromptIcon::Question);

// The chosen path (UTF-8), or nothing when the user cancelled.
std::optional<std::string> AskFileName(const FileNameRequest& request);

// As AskFileName, with an empty name taken as a cancel too.
std::optional<std::string> AskNonEmptyFileName(const FileNameRequest& request);

void SetMessageHandler(MessageHandler handler);
void SetFileNameHandler(FileNameHandler handler);

// The warning about a file a design names that cannot be found while it
// loads: format holds one "%s" for the file name of path. True when the user
// asked to be spared the rest of the load's warnings. Without a handler the
// warning is logged and the load goes on warning.
using LoadWarningHandler = std::function<bool(std::string_view format, std::string_view path)>;
bool ShowLoadWarning(std::string_view format, std::string_view path);
void SetLoadWarningHandler(LoadWarningHandler handler);

// While one exists, the messages and load warnings raised meanwhile wait
// instead of being shown, so that a reader can show them once it knows the
// file is whole: a refused file then raises only its refusal. A held message
// is answered as a message with an Ok button is; a held warning spares
// nothing. Questions (any buttons but Ok) are asked at once.
class CHeldPrompts {
public:
    CHeldPrompts();
    // Drops whatever is still held.
    ~CHeldPrompts();
    CHeldPrompts(const CHeldPrompts&) = delete;
    CHeldPrompts& operator=(const CHeldPrompts&) = delete;

    // Ends the hold and shows what it held, in order: each message text
    // once, and the load warnings until the user asks to be spared the rest.
    void Release();

private:
    friend PromptAnswer ShowMessageNow(std::string_view, PromptButtons, PromptIcon);

    struct Held {
        bool warning = false;
        MessageRequest message;  // the text is the warning's format for a warning
        std::string path;
    };
    void Restore();

    std::vector<Held> m_held;
    MessageHandler m_previousMessage;
    LoadWarningHandler m_previousWarning;
    CHeldPrompts* m_outer = nullptr;
    bool m_holding = true;
};

// A message shown at once, also while prompts are held: the reason a reader
// gives up on a file.
PromptAnswer ShowMessageNow(std::string_view text, PromptButtons buttons = PromptButtons::Ok,
                            PromptIcon icon = PromptIcon::Information);

// Installs handlers for the lifetime of a scope (tests), restoring the
// previous ones afterwards.
class CScopedPromptHandlers {
public:
    CScopedPromptHandlers(MessageHandler message, FileNameHandler fileName = {});
    ~CScopedPromptHandlers();
    CScopedPromptHandlers(const CScopedPromptHandlers&) = delete;
    CScopedPromptHandlers& operator=(const CScopedPromptHandlers&) = delete;

private:
    MessageHandler m_previousMessage;
    FileNameHandler m_previousFileName;
};
