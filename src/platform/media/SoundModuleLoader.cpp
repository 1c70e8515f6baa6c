/*
 * Opens the sound module once and keeps the result in two places. A static inside LoadSoundModule
 * is filled on its first call, and an atomic lets OpenedSoundModule read that result from any
 * thread without ever opening the module.
 */
#include <atomic>
#include <cstdio>

#include "platform/media/SoundModule.h"
#include "platform/module/ProgramModule.h"

namespace media {

namespace {

std::atomic<const SoundModule*> g_opened{nullptr};

const SoundModule* Open() {
    std::string error;
    const SoundModule* module = pmod::OpenModuleTable<SoundModule>(
        kSoundModuleFile, kSoundModuleEntry, kSoundModuleVersion, &error);
    if (module == nullptr) {
        std::fprintf(stderr, "velmora: 音效模組無法載入，不播放聲音與音樂（%s）\n", error.c_str());
    }
    return module;
}

}  // namespace

const SoundModule* LoadSoundModule() {
    // A null result is cached too, so a missing module is reported on stderr only once.
    static const SoundModule* const module = [] {
        const SoundModule* opened = Open();
        g_opened = opened;
        return opened;
    }();
    return module;
}

const SoundModule* OpenedSoundModule() {
    return g_opened;
}

}  // namespace media
