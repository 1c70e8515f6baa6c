#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The name a showcase group is created or renamed with. Names are compared
// ignoring ASCII case: a new name must differ from every listed one; a
// renamed group may keep any name that no group listed before it begins
// with.
class CShowGroupNameRules {
public:
    // ownIndex: the renamed group, or -1 for a new one.
    CShowGroupNameRules(const std::vector<std::string>& names, std::string name, int ownIndex)
        : m_names(names), m_name(std::move(name)), m_ownIndex(ownIndex) {}

    const std::string& GetName() const { return m_name; }

    // OK with the edit's text: true takes it as the name and closes the
    // dialog; a refused name says why and the dialog stays.
    bool Accept(std::string_view text);

private:
    const std::vector<std::string>& m_names;
    std::string m_name;
    int m_ownIndex;
};

// The first listed name that begins with prefix, ignoring ASCII case; -1
// when none does.
int FindNameWithPrefix(const std::vector<std::string>& names, std::string_view prefix);

// "設計案群組_n" with the smallest n from 0 that no listed name begins with.
std::string ProposeShowGroupName(const std::vector<std::string>& names);
