#pragma once

#include <functional>
#include <utility>

// The one seam every modal dialog of the editing layers runs through: the
// layer fills a request (the dialog's widget-free rules, or the values it
// edits), the shell installs a runner per request type that shows the real
// dialog, and tests install runners that answer. True means OK. Without a
// runner a dialog is cancelled at once, so a headless run never blocks.
template <class Request>
using DialogRunner = std::function<bool(Request& request)>;

namespace dialog_seam_detail {
template <class Request>
inline DialogRunner<Request> g_runner;
}  // namespace dialog_seam_detail

template <class Request>
bool RunDialog(Request& request) {
    const DialogRunner<Request>& runner = dialog_seam_detail::g_runner<Request>;
    return runner && runner(request);
}

// An empty runner uninstalls. Returns the runner installed before.
template <class Request>
DialogRunner<Request> SetDialogRunner(DialogRunner<Request> runner) {
    return std::exchange(dialog_seam_detail::g_runner<Request>, std::move(runner));
}

template <class Request>
bool HasDialogRunner() {
    return static_cast<bool>(dialog_seam_detail::g_runner<Request>);
}

// Installs a runner for the lifetime of a scope and puts the one before back.
template <class Request>
class CScopedDialogRunner {
public:
    explicit CScopedDialogRunner(DialogRunner<Request> runner)
        : m_previous(SetDialogRunner<Request>(std::move(runner))) {}
    ~CScopedDialogRunner() { SetDialogRunner<Request>(std::move(m_previous)); }
    CScopedDialogRunner(const CScopedDialogRunner&) = delete;
    CScopedDialogRunner& operator=(const CScopedDialogRunner&) = delete;

private:
    DialogRunner<Request> m_previous;
};
