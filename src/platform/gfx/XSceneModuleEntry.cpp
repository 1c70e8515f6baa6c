// The entry of the model import module: the one symbol the program looks up.

#include "platform/gfx/XSceneImport.h"

namespace {

constexpr gfx::XSceneModule kModule{gfx::kXSceneModuleVersion, gfx::ImportXScene};

}  // namespace

extern "C" __attribute__((visibility("default"))) const gfx::XSceneModule* velmora_xscene_module() {
    return &kModule;
}
