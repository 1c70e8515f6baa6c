/*
 * Holds the red, green and blue ambient-light values of a settings page and applies them to the
 * document's settings and 3-D view. The constructor clamps the stored settings to 0..255 and keeps
 * the opening colour. Slider and text changes go through Move, which can shift all components
 * together and preview at once. Ok checks all three texts before taking any, Cancel puts back the
 * opening colour, and SetAsDefault writes the values to the settings file in the program folder.
 */
#include "library/AmbientLightPage.h"

#include <algorithm>
#include <filesystem>

#include "document/DocumentViews.h"
#include "document/HousDoc.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"

namespace {

constexpr int kMaxComponent = 255;

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A digits-only text's value; long texts stay above the limit.
int DigitsValue(std::string_view text) {
    // The cap is applied at each digit, so a 30-digit text gives 1000000 instead of overflowing
    // long, and 300 gives 300.
    long value = 0;
    for (const char c : text) {
        value = std::min<long>(value * 10 + (c - '0'), 1000000);
    }
    return static_cast<int>(value);
}

}  // namespace

CAmbientLightPage::CAmbientLightPage(CHousDoc& doc) : m_doc(doc) {
    const HousSettings& settings = doc.Settings();
    m_values = {std::clamp(settings.red, 0, kMaxComponent),
                std::clamp(settings.green, 0, kMaxComponent),
                std::clamp(settings.blue, 0, kMaxComponent)};
    // Cancel restores this colour, and Ok compares against it to decide whether the design
    // changed.
    m_opening =
        draw::Rgb(static_cast<uint8_t>(m_values[kRed]), static_cast<uint8_t>(m_values[kGreen]),
                  static_cast<uint8_t>(m_values[kBlue]));
}

std::string CAmbientLightPage::GetText(Component component) const {
    return FormatString("%d", m_values[component]);
}

void CAmbientLightPage::Move(Component component, int value) {
    value = std::clamp(value, 0, kMaxComponent);
    // The difference is taken after the clamp, and each other component is clamped on its own, so
    // sync can change the spread. With red 100 and green 250, moving red to 110 stops green at
    // 255, and moving red back to 100 gives green 245.
    const int difference = value - m_values[component];
    m_values[component] = value;
    if (m_sync) {
        for (int other = kRed; other <= kBlue; ++other) {
            if (other != component) {
                m_values[other] = std::clamp(m_values[other] + difference, 0, kMaxComponent);
            }
        }
    }
    // Without show-at-once the settings and the view are left alone until Ok.
    if (m_showAtOnce) {
        ShowInView(m_values[kRed], m_values[kGreen], m_values[kBlue]);
    }
}

void CAmbientLightPage::SliderMoved(Component component, int value) {
    Move(component, value);
}

bool CAmbientLightPage::TextChanged(Component component, std::string_view text) {
    if (!IsDigits(text)) {
        return false;
    }
    // Text above 255 is taken as 255 and still returns true; only non-digit text, empty text
    // included, is refused.
    Move(component, std::min(DigitsValue(text), kMaxComponent));
    return true;
}

bool CAmbientLightPage::Ok(const std::array<std::string, 3>& texts) {
    // All texts are checked for digits before any range check, so the not-a-number message wins
    // when both apply, and m_values is untouched on failure.
    for (const std::string& text : texts) {
        if (!IsDigits(text)) {
            ShowMessage("輸入值不為數字!");
            return false;
        }
    }
    for (const std::string& text : texts) {
        if (DigitsValue(text) > kMaxComponent) {
            ShowMessage("輸入值不在(0 - 255)範圍內!");
            return false;
        }
    }
    for (int c = kRed; c <= kBlue; ++c) {
        m_values[c] = DigitsValue(texts[c]);
    }
    const draw::COLORREF chosen =
        draw::Rgb(static_cast<uint8_t>(m_values[kRed]), static_cast<uint8_t>(m_values[kGreen]),
                  static_cast<uint8_t>(m_values[kBlue]));
    // The settings are rewritten even when nothing changed, but only a colour different from the
    // opening one marks the design modified.
    ShowInView(m_values[kRed], m_values[kGreen], m_values[kBlue]);
    if (chosen != m_opening) {
        m_doc.SetDesignModified(1);
    }
    return true;
}

void CAmbientLightPage::Cancel() {
    // Undoes any previews Move showed by putting the opening colour back into the settings and the
    // view.
    ShowInView(draw::RedOf(m_opening), draw::GreenOf(m_opening), draw::BlueOf(m_opening));
}

void CAmbientLightPage::ShowInView(int red, int green, int blue) {
    HousSettings& settings = m_doc.Settings();
    settings.red = red;
    settings.green = green;
    settings.blue = blue;
    // Without a 3-D view only the settings change, and Repaint3DView is still called.
    if (I3DView* view = m_doc.Get3DView()) {
        view->SetAmbientLight(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                              static_cast<uint8_t>(blue));
    }
    m_doc.Repaint3DView();
}

AmbientDefaultWrite CAmbientLightPage::SetAsDefault() {
    const std::filesystem::path file =
        std::filesystem::path(m_doc.GetProgramFolder()) / kSettingsFileName;
    // Writes the current values and both option states; the message appears only on Failed, and
    // the result goes back to the caller either way.
    const AmbientDefaultWrite written = WriteAmbientDefault(
        file, {m_values[kRed], m_values[kGreen], m_values[kBlue], m_sync, m_showAtOnce});
    if (written == AmbientDefaultWrite::Failed) {
        ShowMessage("無法寫入設定檔「Settings」，原檔案保持不變。");
    }
    return written;
}
