#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shell/options/OptionPage.h"

class IMainWindow;

// The option page of the design as a whole: its showcase name, designer and
// description, the ground size, the background music and the settings
// files.
class CGeneralPage : public COptionPage {
public:
    static constexpr int kMinGround = 10;  // metres
    static constexpr int kMaxGround = 300;

    struct Values {
        std::string designer;      // DESIGNER
        std::string intro;         // INTRO
        std::string showName;      // SHOW_NAME
        int32_t width = 0;         // metres
        int32_t length = 0;        // metres
        int32_t positionMode = 0;  // LOCATION_CHANGE: 0 by offset, 1 to a position
        int32_t offsetX = 0;       // cm
        int32_t offsetY = 0;
        int32_t positionX = 0;  // cm, the design's top-left plan corner
        int32_t positionY = 0;
        std::string music;     // MUSIC
        int32_t autoPlay = 0;  // AUTO_PLAY_MUSIC
        bool operator==(const Values&) const = default;
    };

    // Reads the save-all switch from the settings file.
    explicit CGeneralPage(CHousDoc& doc);

    std::string GetTitle() const override { return "一般"; }
    void LoadFromDocument() override;
    void KeepOpeningValues() override;
    void StoreToDocument() override;
    void RestoreOpeningValues() override;

    Values& GetValues() { return m_values; }
    const Values& GetValues() const { return m_values; }
    const Values& GetOpeningValues() const { return m_opening; }
    // CHK_SAVE: OK writes every setting, not only the start-up switches.
    int32_t GetSaveAllSettings() const { return m_saveAll; }
    void SetSaveAllSettings(int32_t flag) { m_saveAll = flag != 0 ? 1 : 0; }

    // The design's top-left plan corner, which the position edits start at.
    void SetCurrentPosition(double x, double y);
    // The move the page asks of the design: the offset, or the typed
    // position less the one at the opening.
    struct Shift {
        double dx = 0.0;
        double dy = 0.0;
    };
    Shift GetShift() const;
    void ResetOffset(int x, int y);

    // The page shows the ground in whole metres and no offset yet.
    void InitialisePage();
    // The length or width edit leaves: 10..300 is taken and the design is
    // modified; any other value is refused with a message and the edit is
    // to show the kept size.
    bool AcceptLength(std::string_view text);
    bool AcceptWidth(std::string_view text);
    // The plan's extent follows the ground.
    void UpdatePlanExtent();
    std::string GetAreaText() const;
    std::string GetPingText() const;

    // The music file dialog; Cancel empties the music. With auto play on,
    // the music then starts as with the play button.
    void ChooseMusic();
    // The play and stop buttons: the page's music, even before OK, on the
    // document's player with the window's timer watching for its end.
    void SetMusicWindow(IMainWindow* window) { m_pMusicWindow = window; }
    void PlayMusic();
    void StopMusic();
    // An edit of the music path.
    void SetMusicText(std::string_view text);

    // What the settings-file buttons do with every page of the sheet.
    void SetSheetActions(std::function<void()> storeAllPages,
                         std::function<void()> reloadAllPages) {
        m_storeAllPages = std::move(storeAllPages);
        m_reloadAllPages = std::move(reloadAllPages);
    }
    // Every page into the document, then the settings to a file the user
    // chooses.
    bool SaveSettingsFile();
    // Settings from a file the user chooses, then every page from them.
    bool LoadSettingsFile();

private:
    bool AcceptGround(std::string_view text, int32_t& member);

    Values m_values;
    Values m_opening;
    int32_t m_saveAll = 0;
    // The box is a choice of this opening too: Cancel gives the old one back
    // before anything writes it to the settings file.
    int32_t m_openingSaveAll = 0;
    IMainWindow* m_pMusicWindow = nullptr;
    std::function<void()> m_storeAllPages;
    std::function<void()> m_reloadAllPages;
};
