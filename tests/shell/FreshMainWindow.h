#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>

#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "shell/HousApp.h"
#include "shell/mainframe/MainFrame.h"
#include "support/GuiEventLoop.h"
#include "support/LightGlyphs.h"
#include "support/TempFolder.h"

// The program's main window shown on a fresh program folder, for as long
// as the object lives; any message it shows meanwhile fails the test.
class FreshMainWindow {
public:
    FreshMainWindow() {
        CopyLightGlyphs(home.Path());
        frame = CHousApp::CreateMainWindow(home.Path());
        frame->Show();
        DrainEvents();
    }
    ~FreshMainWindow() {
        if (CHousDoc* document = frame->GetActiveChildDocument()) {
            document->SetDesignModified(0);
        }
        frame->Close(true);
        DrainEvents();
        wxTheApp->ProcessIdle();
    }
    FreshMainWindow(const FreshMainWindow&) = delete;
    FreshMainWindow& operator=(const FreshMainWindow&) = delete;

    TempFolder home;
    CScopedPromptHandlers prompts{[](const MessageRequest& request) {
        ADD_FAILURE() << request.text;
        return PromptAnswer::Ok;
    }};
    CMainFrame* frame = nullptr;
};
