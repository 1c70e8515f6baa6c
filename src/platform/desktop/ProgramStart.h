#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace desktop {

// Starting another program of ours without waiting for it. The arguments go
// to it as they are, never through a shell.

struct ProgramStart {
    // The program's path first, then its arguments.
    std::vector<std::string> argv;
    // Set in its environment over what it inherits.
    std::map<std::string, std::string> environment;
};

// What starts the program; true when it started.
using ProgramStarter = std::function<bool(const ProgramStart& start)>;

// Tests put their own starter in; an empty one brings back the real start.
void SetProgramStarter(ProgramStarter starter);

// False when the program could not be started; the caller decides what to say.
bool StartProgram(const ProgramStart& start);

}  // namespace desktop
