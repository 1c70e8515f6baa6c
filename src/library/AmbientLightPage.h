#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/AmbientDefaultFile.h"
#include "platform/draw/DrawTypes.h"

class CHousDoc;

// The rules of "設定環境光源", the ambient light of the 3D view. There is one
// ambient value, the document's RED, GREEN and BLUE, which the design file
// stores and the view is given; the page changes it live when "立即顯示" is
// on and puts the opening's back on Cancel.
class CAmbientLightPage {
public:
    enum Component { kRed, kGreen, kBlue };

    explicit CAmbientLightPage(CHousDoc& doc);

    [[nodiscard]] int Get(Component component) const { return m_values[component]; }
    [[nodiscard]] std::string GetText(Component component) const;
    [[nodiscard]] bool GetShowAtOnce() const { return m_showAtOnce; }
    void SetShowAtOnce(bool on) { m_showAtOnce = on; }
    [[nodiscard]] bool GetSync() const { return m_sync; }
    void SetSync(bool on) { m_sync = on; }

    void SliderMoved(Component component, int value);
    // A text being typed: digits only count, above 255 reads as 255; false
    // when the text is ignored.
    bool TextChanged(Component component, std::string_view text);
    // OK with the three edits' texts: false, with a message, when one is
    // not a number from 0 to 255. Marks the design modified when the
    // colour changed.
    bool Ok(const std::array<std::string, 3>& texts);
    // The colour of the opening back.
    void Cancel();
    // "設成預設值": the page's values into the program folder's Settings file.
    AmbientDefaultWrite SetAsDefault();

private:
    void Move(Component component, int value);
    void ShowInView(int red, int green, int blue);

    CHousDoc& m_doc;
    std::array<int, 3> m_values{};
    draw::COLORREF m_opening = 0;
    bool m_showAtOnce = true;
    bool m_sync = true;
};
