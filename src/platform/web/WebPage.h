#pragma once

#include <memory>
#include <string>

class wxWindow;

namespace web {

// A browser inside a window of the program. The web view module makes it,
// so WebKit is mapped only once a page is first shown.
class IWebPage {
public:
    virtual ~IWebPage() = default;
    // The browser's own window, a child of the window it was made in and
    // destroyed with it.
    virtual wxWindow* Window() = 0;
    virtual void LoadUrl(const std::string& url) = 0;
    virtual void SetPage(const std::string& html, const std::string& baseUrl) = 0;
    [[nodiscard]] virtual bool IsBusy() const = 0;
    [[nodiscard]] virtual std::string PageSource() const = 0;
};

// A browser in parent, opening the web view module on the first call; null,
// with the message to show in *error, when the module is missing or the
// system has no browser engine.
std::unique_ptr<IWebPage> CreateWebPage(wxWindow* parent, std::string* error);

}  // namespace web
