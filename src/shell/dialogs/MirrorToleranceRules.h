#pragma once

#include <string>
#include <string_view>

class CHousDoc;

// How far from a mirror, in centimetres, an object may sink into it and
// still be mirrored: a value the design keeps. A changed value marks the
// design modified.
class CMirrorToleranceRules {
public:
    explicit CMirrorToleranceRules(CHousDoc& doc);

    // "%d" of the design's tolerance.
    const std::string& GetOpeningText() const { return m_openingText; }
    // OK: the text's whole number becomes the tolerance.
    void Accept(std::string_view text);

private:
    CHousDoc& m_doc;
    std::string m_openingText;
};
