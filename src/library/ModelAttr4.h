#pragma once

#include <string>

class C3DObject;
class CHousDoc;

// The rules of the multimedia page ("多媒體項目") of the attribute sheet: the
// web page and the trigger sound of one 3D object. Chosen files are kept in
// the stored form ("Z:\...") that designs and show mode read.
class CModelAttr4 {
public:
    void SetObject(CHousDoc* doc, C3DObject* object);
    [[nodiscard]] C3DObject* GetObject() const { return m_object; }

    // Loads the two texts from the object.
    void Open();
    // The object changed outside the page: the page shows its texts again,
    // keeping what the person changed and has not applied. True when what
    // the page shows changed.
    bool FollowObject();
    // "套用": one undo step of the object; false when nothing is bound.
    bool Apply();
    // The sheet is closing: what was typed is kept, without an undo step
    // when nothing changed.
    void SheetClosing();
    // "指定": Cancel clears the link.
    void ChooseWebPage();
    // "變更": Cancel clears the sound; a chosen one plays at once.
    void ChooseSound();
    // The play and stop buttons.
    void PlaySound() const;
    static void StopSounds();

    std::string& WebLink() { return m_webLink; }
    std::string& Sound() { return m_sound; }
    [[nodiscard]] const std::string& WebLink() const { return m_webLink; }
    [[nodiscard]] const std::string& Sound() const { return m_sound; }

private:
    [[nodiscard]] bool Changed() const;

    CHousDoc* m_doc = nullptr;
    C3DObject* m_object = nullptr;
    std::string m_webLink;
    std::string m_sound;
    // The texts as the page loaded or last applied them.
    std::string m_loadedWebLink;
    std::string m_loadedSound;
};
