#include "platform/web/WebPage.h"

#include "platform/module/ProgramModule.h"
#include "platform/web/WebViewModule.h"

namespace web {

namespace {

constexpr char kNoEngineMessage[] = "系統沒有可用的網頁瀏覽元件，無法顯示網頁。";

struct LoadedWebViewModule {
    const WebViewModule* module = nullptr;
    std::string error;
};

const LoadedWebViewModule& Loaded() {
    static const LoadedWebViewModule loaded = [] {
        LoadedWebViewModule result;
        result.module = pmod::OpenModuleTable<WebViewModule>(
            kWebViewModuleFile, kWebViewModuleEntry, kWebViewModuleVersion, &result.error);
        if (result.module == nullptr) {
            result.error = pmod::MissingModuleMessage("無法顯示網頁", result.error);
        }
        return result;
    }();
    return loaded;
}

}  // namespace

std::unique_ptr<IWebPage> CreateWebPage(wxWindow* parent, std::string* error) {
    const LoadedWebViewModule& loaded = Loaded();
    std::unique_ptr<IWebPage> page(loaded.module != nullptr ? loaded.module->create(parent)
                                                            : nullptr);
    if (!page && error != nullptr) {
        *error = loaded.module != nullptr ? std::string(kNoEngineMessage) : loaded.error;
    }
    return page;
}

}  // namespace web
