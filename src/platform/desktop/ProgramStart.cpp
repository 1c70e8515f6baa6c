/*
 * Starts programs through a replaceable starter held in a function-local static. By default the
 * starter checks that the program file is executable, converts the arguments to wide strings, and
 * runs the program asynchronously with this process's environment plus the requested entries.
 */
#include "platform/desktop/ProgramStart.h"

#include <unistd.h>

#include <wx/string.h>
#include <wx/utils.h>

#include <utility>

namespace desktop {

namespace {

bool ExecuteDetached(const ProgramStart& start) {
    // A program that is not there would start as a process that fails at
    // once, unseen.
    if (start.argv.empty() || access(start.argv[0].c_str(), X_OK) != 0) {
        return false;
    }
    std::vector<wxString> arguments;
    arguments.reserve(start.argv.size());
    for (const std::string& argument : start.argv) {
        arguments.push_back(wxString::FromUTF8(argument));
    }
    // The pointers refer into arguments, which stays alive and unchanged until wxExecute returns;
    // the array ends with null, as wxExecute requires.
    std::vector<const wchar_t*> pointers;
    for (const wxString& argument : arguments) {
        pointers.push_back(argument.wc_str());
    }
    pointers.push_back(nullptr);
    wxExecuteEnv env;
    // Starting from a copy of this process's environment keeps every inherited variable; entries
    // in start.environment replace those of the same name.
    wxGetEnvMap(&env.env);
    for (const auto& [name, value] : start.environment) {
        env.env[wxString::FromUTF8(name)] = wxString::FromUTF8(value);
    }
    return wxExecute(pointers.data(), wxEXEC_ASYNC, nullptr, &env) > 0;
}

ProgramStarter& Starter() {
    static ProgramStarter starter = ExecuteDetached;
    return starter;
}

}  // namespace

void SetProgramStarter(ProgramStarter starter) {
    Starter() = starter ? std::move(starter) : ProgramStarter(ExecuteDetached);
}

bool StartProgram(const ProgramStart& start) {
    return Starter()(start);
}

}  // namespace desktop
