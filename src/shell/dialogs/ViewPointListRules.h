#pragma once

#include <string>
#include <vector>

class CHousDoc;

// The list of the design's location points: the user views one, renames,
// deletes and reorders them. Each change marks the design modified; the
// selection follows the entry the change leaves the user at.
class CViewPointListRules {
public:
    explicit CViewPointListRules(CHousDoc& doc);

    std::vector<std::string> GetNames() const;
    // -1 when nothing is selected.
    int GetSelection() const { return m_selection; }
    void Select(int index);

    // "變更名稱", "刪除", "刪除全部" and "檢視" need an entry.
    bool HasEntries() const;
    // "上移" and "下移" need two.
    bool CanMove() const;

    // The 3D camera goes to the selected point; the list stays.
    void View();
    // Runs the name dialog over the selected point's name.
    void Rename();
    // Asks first; the entry after it takes its place in the selection.
    void Delete();
    void MoveUp();
    void MoveDown();
    // Without asking.
    void DeleteAll();

private:
    // The selection after a change: the index, or the one before it when the
    // list has become shorter; -1 selects nothing.
    void Refill(int index);
    bool HasSelection() const;
    // The two records exchange their names and numbers.
    void SwapViewPoints(int first, int second);

    CHousDoc& m_doc;
    int m_selection = -1;
};
