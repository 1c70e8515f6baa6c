/*
 * Puts the sound module's music stream behind IMusicBackEnd, so callers can hold a back end before
 * the module is opened. ModuleMusicBackEnd creates the module's stream on its first Load and
 * forwards every later call to it. Until that stream exists, each query answers as if nothing were
 * loaded: length -1, no seeking, and Start fails. IsMusicPlaying asks the module only if something
 * has opened it already.
 */
#include "platform/media/ProgramMusic.h"

#include <chrono>

#include "platform/media/SoundModule.h"

namespace media {

namespace {

class ModuleMusicBackEnd : public IMusicBackEnd {
public:
    bool Load(const std::string& path) override {
        // The inner stream is created only once. When the module cannot be loaded, m_music stays
        // null and each later Load asks LoadSoundModule again, which returns its cached null.
        if (!m_music) {
            const SoundModule* module = LoadSoundModule();
            if (module == nullptr) {
                return false;
            }
            m_music.reset(module->createMusic());
        }
        return m_music->Load(path);
    }
    void Unload() override {
        if (m_music) {
            m_music->Unload();
        }
    }
    [[nodiscard]] std::int64_t LengthMilliseconds() const override {
        return m_music ? m_music->LengthMilliseconds() : -1;
    }
    [[nodiscard]] bool CanSeek() const override { return m_music && m_music->CanSeek(); }
    bool Start(std::int64_t fromMilliseconds) override {
        return m_music && m_music->Start(fromMilliseconds);
    }
    void Pause() override {
        if (m_music) {
            m_music->Pause();
        }
    }
    void Halt() override {
        if (m_music) {
            m_music->Halt();
        }
    }
    // The clock comes from the program's own steady clock, not from the module, so it works even
    // when no module was found.
    [[nodiscard]] std::int64_t NowMilliseconds() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    // Owns the stream returned by the module's createMusic. It stays null until a Load finds the
    // module.
    std::unique_ptr<IMusicBackEnd> m_music;
};

}  // namespace

std::unique_ptr<IMusicBackEnd> CreateMusicBackEnd() {
    return std::make_unique<ModuleMusicBackEnd>();
}

bool IsMusicPlaying() {
    const SoundModule* module = OpenedSoundModule();
    return module != nullptr && module->isMusicPlaying();
}

}  // namespace media
