#pragma once

#include <string>

class C3DObject;
class CHousDoc;
class wxWindow;

// One page of the object attribute sheet. Its rules and values live with the
// main frame for the whole run; its window lives only while a sheet shows
// it. A new page is a new class handed to CAttributeSheets.
class IAttributePage {
public:
    virtual ~IAttributePage() = default;

    // Whether the page belongs on the sheet of an object of this type.
    [[nodiscard]] virtual bool Serves(int objectType) const = 0;
    [[nodiscard]] virtual std::string GetCaption() const = 0;
    // Binds the page to the object before its window is made; Unbind leaves
    // the page editing nothing, so a late event of its window does nothing.
    // pickedMaterial: the material of the face picked in the 3D view, or -1.
    virtual void Bind(CHousDoc& doc, C3DObject& object, int pickedMaterial) = 0;
    virtual void Unbind() = 0;
    // The user closes the sheet (its button, another object's sheet, a
    // design closing) while the object is still there, or the design is
    // about to be asked whether to save; not when the object leaves the
    // scene. The page keeps what was typed and not applied yet.
    virtual void SheetClosing() {}
    // The page's window in the sheet's book; the book owns it.
    virtual wxWindow* CreateWindow(wxWindow* book) = 0;
    // The window is going with its sheet.
    virtual void WindowDestroyed() = 0;
    // Shows the object again after it changed elsewhere (undo, redo, a move
    // in a view, a new text or font), so that the page never writes back
    // what the object no longer holds; nothing without a window. The pages
    // of place and size show it whole; the others keep what a person typed
    // and has not applied yet.
    virtual void Reload() {}
    // The scene has chosen an object's shadow lights; nothing without a
    // window.
    virtual void ShadowLightsChosen() {}
    // A face of the page's object drawn with this material was picked in a
    // view; nothing without a window.
    virtual void MaterialPicked(int /*material*/) {}
    // A view put textures on the page's object; nothing without a window.
    virtual void TexturesChanged() {}
};
