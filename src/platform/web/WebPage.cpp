/*
 * Makes web pages through the web view module, which is opened on the first call and kept for the
 * rest of the run.
 */
#include "platform/web/WebPage.h"

#include "platform/module/ProgramModule.h"
#include "platform/web/WebViewModule.h"

namespace web {

namespace {

constexpr char kNoEngineMessage[] = "系統沒有可用的網頁瀏覽元件，無法顯示網頁。";

const pmod::LoadedModule<WebViewModule>& Loaded() {
    // This is a function-local static, so only the first call opens the module; a failed open is
    // kept as well and never retried.
    static const auto loaded = pmod::LoadModule<WebViewModule>(
        kWebViewModuleFile, kWebViewModuleEntry, kWebViewModuleVersion, "無法顯示網頁");
    return loaded;
}

}  // namespace

std::unique_ptr<IWebPage> CreateWebPage(wxWindow* parent, std::string* error) {
    const auto& loaded = Loaded();
    std::unique_ptr<IWebPage> page(loaded.table != nullptr ? loaded.table->create(parent)
                                                           : nullptr);
    // A loaded table that still gives null means the system has no browser engine, so that message
    // replaces the module's.
    if (!page && error != nullptr) {
        *error = loaded.table != nullptr ? std::string(kNoEngineMessage) : loaded.error;
    }
    return page;
}

}  // namespace web
