/*
 * Holds the General page's values between the document's settings and its panel. LoadFromDocument
 * copies HousSettings in and turns the stored ground size into whole metres. KeepOpeningValues
 * snapshots those values, StoreToDocument writes them back and refreshes the plan's extent, and
 * RestoreOpeningValues puts the snapshot back. Between these calls the panel edits m_values
 * through the accept, music and shift methods, and the settings-file methods run the sheet-wide
 * callbacks given to SetSheetActions.
 */
#include "shell/options/GeneralPage.h"

#include <cmath>

#include "document/HousDoc.h"
#include "document/MainWindowLink.h"
#include "document/MusicPlayerLink.h"
#include "foundation/ProfileFile.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"
#include "shell/options/OptionEditText.h"

namespace {

// The plan's extent changed with the ground.
constexpr int kPlanExtentHint = 998;
// Square metres in one ping.
constexpr double kPingPerSquareMetre = 0.3025;

}  // namespace

CGeneralPage::CGeneralPage(CHousDoc& doc) : COptionPage(doc) {
    const std::string path = doc.GetProgramFolder() + CHousDoc::kSettingsFileName;
    // If the settings file cannot be opened, the save-all switch stays 0; any non-zero CHK_SAVE is
    // stored as 1.
    if (pfs::Result<CProfileFile> profile = CProfileFile::Open(path)) {
        m_saveAll = profile.Value().GetInt("General", "CHK_SAVE", 0) != 0 ? 1 : 0;
    }
}

void CGeneralPage::LoadFromDocument() {
    const HousSettings& s = m_doc.Settings();
    m_values.designer = s.designer;
    m_values.intro = s.intro;
    m_values.showName = s.showName;
    // The settings keep the ground in hundredths of a metre, and lround rounds to the nearest
    // metre, so 1250 gives 13.
    m_values.width = static_cast<int32_t>(std::lround(s.width * 0.01));
    m_values.length = static_cast<int32_t>(std::lround(s.length * 0.01));
    m_values.positionMode = s.locationChange;
    m_values.music = s.music;
    m_values.autoPlay = s.autoPlayMusic;
}

void CGeneralPage::KeepOpeningValues() {
    m_opening = m_values;
    m_openingSaveAll = m_saveAll;
}

void CGeneralPage::StoreToDocument() {
    HousSettings& s = m_doc.Settings();
    s.designer = m_values.designer;
    s.intro = m_values.intro;
    s.showName = m_values.showName;
    // Back to hundredths: 30 metres becomes 3000.
    s.width = m_values.width * 100;
    s.length = m_values.length * 100;
    s.autoPlayMusic = m_values.autoPlay;
    s.music = m_values.music;
    s.locationChange = m_values.positionMode != 0 ? 1 : 0;
    UpdatePlanExtent();
}

void CGeneralPage::RestoreOpeningValues() {
    HousSettings& s = m_doc.Settings();
    s.designer = m_opening.designer;
    s.intro = m_opening.intro;
    s.showName = m_opening.showName;
    s.locationChange = m_opening.positionMode;
    s.autoPlayMusic = m_opening.autoPlay;
    s.music = m_opening.music;
    m_saveAll = m_openingSaveAll;
}

void CGeneralPage::InitialisePage() {
    // Unlike LoadFromDocument, this uses integer division, which truncates: 1250 gives 12. The
    // offsets then start at 0.
    m_values.length = m_doc.Settings().length / 100;
    m_values.width = m_doc.Settings().width / 100;
    ResetOffset(0, 0);
}

void CGeneralPage::SetCurrentPosition(double x, double y) {
    m_values.positionX = static_cast<int32_t>(x);
    m_values.positionY = static_cast<int32_t>(y);
}

// In offset mode the offsets are the shift. Otherwise the shift is the typed position less the
// position held when KeepOpeningValues ran: an opening x of 500 and a typed 800 give dx 300.
// SetCurrentPosition therefore has to run before KeepOpeningValues for the difference to start at
// the design's corner.
CGeneralPage::Shift CGeneralPage::GetShift() const {
    if (m_values.positionMode == 0) {
        return {static_cast<double>(m_values.offsetX), static_cast<double>(m_values.offsetY)};
    }
    return {static_cast<double>(m_values.positionX) - m_opening.positionX,
            static_cast<double>(m_values.positionY) - m_opening.positionY};
}

void CGeneralPage::ResetOffset(int x, int y) {
    m_values.offsetX = x;
    m_values.offsetY = y;
}

bool CGeneralPage::AcceptLength(std::string_view text) {
    return AcceptGround(text, m_values.length);
}

bool CGeneralPage::AcceptWidth(std::string_view text) {
    return AcceptGround(text, m_values.width);
}

bool CGeneralPage::AcceptGround(std::string_view text, int32_t& member) {
    const int metres = ReadWholeNumber(text);
    // The bounds are inclusive: 10 and 300 are taken, while 9 or 301 shows the warning and leaves
    // the member unchanged.
    if (metres < kMinGround || metres > kMaxGround) {
        ShowMessage("範圍(10...300公尺)", PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    // Only a real change marks the design modified; retyping the same size does not.
    if (metres != member) {
        m_doc.SetDesignModified(1);
    }
    member = metres;
    return true;
}

void CGeneralPage::UpdatePlanExtent() {
    m_doc.UpdatePlanScrollSize();
    m_doc.UpdateAllViews(kPlanExtentHint);
}

std::string CGeneralPage::GetAreaText() const {
    // Area in square metres: 20 by 30 gives "600".
    return FormatString("%d", m_values.length * m_values.width);
}

std::string CGeneralPage::GetPingText() const {
    // The same area times 0.3025 with two decimals: 600 gives "181.50".
    return FormatString("%.2f", m_values.length * m_values.width * kPingPerSquareMetre);
}

void CGeneralPage::ChooseMusic() {
    FileNameRequest request;
    request.filter = "Midi File (*.mid)|*.mid||";
    request.folder = m_doc.GetMusicFolder();
    const std::optional<std::string> chosen = AskFileName(request);
    // When no file is returned, the music is cleared without marking the design modified, and with
    // auto play on, PlayMusic still runs with the cleared path.
    if (chosen) {
        m_values.music = *chosen;
        m_doc.SetDesignModified(1);
    } else {
        m_values.music.clear();
    }
    if (m_values.autoPlay != 0) {
        PlayMusic();
    }
}

// The timer restarts whatever the file; the player drops the piece it holds,
// which would refuse a second open.
void CGeneralPage::PlayMusic() {
    if (m_pMusicWindow != nullptr) {
        m_pMusicWindow->StopTimer(IMainWindow::kMusicTimer);
        m_pMusicWindow->StartTimer(IMainWindow::kMusicTimer, IMainWindow::kMusicTimerMilliseconds);
    }
    if (IMusicPlayer* player = m_doc.MusicPlayer().get()) {
        player->Close();
        // Play runs only when Open succeeds; after a failed Open the player stays closed.
        if (player->Open(m_values.music)) {
            player->Play();
        }
    }
}

// The piece stays open for the next play.
void CGeneralPage::StopMusic() {
    if (IMusicPlayer* player = m_doc.MusicPlayer().get()) {
        player->Stop();
    }
}

void CGeneralPage::SetMusicText(std::string_view text) {
    m_values.music = std::string(text);
    m_doc.SetDesignModified(1);
}

bool CGeneralPage::SaveSettingsFile() {
    // Every page is stored first, so the file holds edits not yet confirmed with OK; without the
    // callback, only what the document already holds is saved.
    if (m_storeAllPages) {
        m_storeAllPages();
    }
    return m_doc.SaveSettings("");
}

bool CGeneralPage::LoadSettingsFile() {
    // A failed load returns false before any page is reloaded.
    if (!m_doc.LoadSettings(std::nullopt)) {
        return false;
    }
    if (m_reloadAllPages) {
        m_reloadAllPages();
    }
    // The ground size and offsets are then re-read from the freshly loaded settings.
    InitialisePage();
    return true;
}
