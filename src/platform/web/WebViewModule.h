#pragma once

#include "platform/web/WebPage.h"

namespace web {

// What the web view module, which holds WebKitGTK, gives the program. The
// version changes with this table, so a stale module beside a newer program
// is refused instead of called.
struct WebViewModule {
    int version;
    // Null when the system has no browser engine.
    IWebPage* (*create)(wxWindow* parent);
};

inline constexpr int kWebViewModuleVersion = 1;
inline constexpr char kWebViewModuleFile[] = "libvelmora_webview.so";
inline constexpr char kWebViewModuleEntry[] = "velmora_webview_module";

}  // namespace web
