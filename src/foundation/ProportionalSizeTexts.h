#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The width and height edits of the size dialogs as the dialog last took
// them, and the keep-ratio rule that runs when one of them loses focus.
class CProportionalSizeTexts {
public:
    // The sides a size may have; both ends even.
    struct SideLimits {
        int minSide;
        int maxSide;
    };

    CProportionalSizeTexts(int width, int height);

    // From here on, with keep ratio every side the texts set is even and
    // within the limits: a side typed as a whole number sets both sides so,
    // the old proportion kept as nearly as they allow; without an old
    // proportion (a side before or the other side no whole number above 0)
    // the typed side alone is set so. Text that is no whole number leaves
    // the other side as it stands.
    void KeepSidesEvenWithin(SideLimits limits) { m_evenSides = limits; }
    // The typed side and the other one so: the typed side the nearest even
    // one that lets the other stay within the limits; when no pair in the
    // proportion fits, each side held within them.
    static std::pair<int, int> EvenSidesInRatio(int newSide, int oldSide, int oldOther,
                                                SideLimits limits);
    // The even side within the limits nearest to side.
    static int EvenSideWithin(int side, SideLimits limits);

    // The other side follows the changed one in the old proportion,
    // truncated; an old side of 0 or less keeps the other side as it was.
    static int FollowingSide(int newSide, int oldSide, int oldOther);

    // The text as a whole number of digits, blanks around it allowed;
    // nothing for anything else (signs, letters, an empty edit). Values
    // beyond int saturate.
    static std::optional<int> ReadWholeNumber(std::string_view text);

    const std::string& GetWidthText() const { return m_widthText; }
    const std::string& GetHeightText() const { return m_heightText; }
    bool GetKeepRatio() const { return m_keepRatio; }

    // The edits and the check as they stand now.
    void TakeData(std::string_view widthText, std::string_view heightText, bool keepRatio);
    void SetSize(int width, int height);
    // An edit lost focus holding these texts: they are taken, and with
    // keep ratio the other side is set from the texts taken before; text
    // that is no whole number leaves the other side as it stands.
    void OnWidthEdited(std::string_view widthText, std::string_view heightText);
    void OnHeightEdited(std::string_view widthText, std::string_view heightText);

private:
    void OnSideEdited(std::string_view widthText, std::string_view heightText, bool widthEdited);
    void SetEvenSides(std::string_view oldWidthText, std::string_view oldHeightText,
                      bool widthEdited, SideLimits limits);

    std::string m_widthText;
    std::string m_heightText;
    bool m_keepRatio = true;
    std::optional<SideLimits> m_evenSides;
};
