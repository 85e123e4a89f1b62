#pragma once
// Runs a parsed script on a stage.

#include "script.h"
#include "stage.h"

#include <string>

namespace desktop {

struct RunOutcome {
    int exitStatus = 0;
    std::string message;  // "FILE:LINE: reason" when the run failed
};

// Runs every command, then one more frame.
RunOutcome runScript(const Script& script, Stage& stage);

}  // namespace desktop
