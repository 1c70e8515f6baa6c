#pragma once

#include <memory>

#include "foundation/OperationProgress.h"

// The shared progress window over the program's top window, as the model
// layers' long operations open it. It shows only once the operation has
// run longer than a moment (CProgressPacing).
std::unique_ptr<IOperationProgress> OpenProgressDialog(const ProgressRequest& request);
