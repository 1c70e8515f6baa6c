#pragma once

class C3DObject;
class CDesignObject;

// The object attribute sheet as the document and the views reach it. The
// main frame keeps the one sheet and its pages; the model only tells it
// when an object goes, so that no page is left editing a freed object.
class IAttributeSheets {
public:
    virtual ~IAttributeSheets() = default;

    // Closes the open sheet and opens one bound to the object; the
    // materials page starts on pickedMaterial (-1: the first).
    virtual void OpenPropertySheet(C3DObject& object, int pickedMaterial) = 0;
    virtual void CloseSheet() = 0;
    // The open sheet's pages keep what was typed and not applied yet, as
    // they do when it closes, while the sheet stays open.
    virtual void KeepTypedValues() {}
    // The object leaves the scene or is about to be freed: a sheet bound to
    // it closes at once.
    virtual void ObjectLeaving(const CDesignObject* object) = 0;
    // The open pages show their object again after it changed elsewhere.
    virtual void RefreshAttributePages() = 0;
    // A face of the object was picked in a view: a materials page open on
    // that object shows the face's material.
    virtual void SelectMaterial(const C3DObject& /*object*/, int /*material*/) {}
    // A view put textures on the object: a materials page open on it lists
    // its materials again.
    virtual void TexturesChanged(const C3DObject& /*object*/) {}
    // The scene has given an object a shadow light, or a light has left the
    // scene: an open shadow page lists the lights again.
    virtual void ShadowLightsChosen() {}
};
