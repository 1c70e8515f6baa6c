#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ViewPointRecord;

using ViewPointList = std::vector<std::shared_ptr<ViewPointRecord>>;

// The name a location point is saved or renamed under. The name it starts
// with is always taken back; any other must be new, not empty, and have a
// form the design file can keep. A name is kept as the design file keeps
// it: its first 20 code-page bytes, cut on a character boundary.
class CViewPointNameRules {
public:
    static constexpr const char* kAddCaption = "新增定位點";
    static constexpr const char* kRenameCaption = "定位點名稱修改";

    CViewPointNameRules(std::string caption, const ViewPointList& points)
        : m_caption(std::move(caption)), m_points(points) {}

    const std::string& GetCaption() const { return m_caption; }
    // Sets the name the dialog starts with and the edit's name.
    void SetName(std::string name);
    const std::string& GetName() const { return m_name; }
    const std::string& GetProposedName() const { return m_proposedName; }

    // OK with the edit's text: true closes the dialog with it, cut to the
    // kept length, as the name. A refused name shows why; an empty one puts
    // the starting name back.
    bool Accept(std::string_view text);

private:
    std::string m_caption;
    const ViewPointList& m_points;
    std::string m_proposedName;
    std::string m_name;
};

// The typed text cut to the kept length; a text without a code-page form
// stays as it is, for OK to refuse.
std::string CapViewPointName(std::string_view text);

// "定位點_n" with the smallest n from 0 that no point is named.
std::string ProposeViewPointName(const ViewPointList& points);
