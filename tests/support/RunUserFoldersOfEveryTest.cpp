// Every headless test executable runs with per-user folders of its own, made
// before anything in it starts: what a library keeps there for the user (the
// 3D driver's shader cache, for one) stays out of the person's own folders.
#include "support/RunUserFolders.h"

namespace {

const RunUserFolders kThisRunsUserFolders;

}  // namespace
