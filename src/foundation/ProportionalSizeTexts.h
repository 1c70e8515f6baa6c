#pragma once

#include <optional>
#include <string>
#include <string_view>

// The width and height edits of the size dialogs as the dialog last took
// them, and the keep-ratio rule that runs when one of them loses focus.
class CProportionalSizeTexts {
public:
    CProportionalSizeTexts(int width, int height);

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
    // keep ratio the other side is set from the texts taken before.
    void OnWidthEdited(std::string_view widthText, std::string_view heightText);
    void OnHeightEdited(std::string_view widthText, std::string_view heightText);

private:
    void OnSideEdited(std::string_view widthText, std::string_view heightText, bool widthEdited);

    std::string m_widthText;
    std::string m_heightText;
    bool m_keepRatio = true;
};
