/*
 * Opens files through a replaceable launcher held in a function-local static. The launcher is
 * created on first use and defaults to xdg-open, run asynchronously with the path as its only
 * argument.
 */
#include "platform/desktop/LocalFileOpen.h"

#include <wx/string.h>
#include <wx/utils.h>

#include <utility>

namespace desktop {

namespace {

bool LaunchXdgOpen(const std::string& path) {
    const wxString file = wxString::FromUTF8(path);
    const wchar_t* arguments[] = {L"xdg-open", file.wc_str(), nullptr};
    // True only when wxExecute returned a process id; whether xdg-open then finds a program is not
    // known here.
    return wxExecute(arguments, wxEXEC_ASYNC) > 0;
}

LocalFileLauncher& Launcher() {
    static LocalFileLauncher launcher = LaunchXdgOpen;
    return launcher;
}

}  // namespace

void SetLocalFileLauncher(LocalFileLauncher launcher) {
    Launcher() = launcher ? std::move(launcher) : LocalFileLauncher(LaunchXdgOpen);
}

bool OpenLocalFile(const std::string& path) {
    return Launcher()(path);
}

}  // namespace desktop
