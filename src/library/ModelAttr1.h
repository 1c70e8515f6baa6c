#pragma once

#include <array>
#include <string>

class C3DObject;
class CHousDoc;

// What the object page shows, as the user reads and types it.
struct ObjectPageTexts {
    std::string name;
    std::string number;
    std::string x;  // plan x
    std::string y;  // plan y: the negated 3D z
    std::string z;  // height above the floor: the 3D y
    std::string width;
    std::string depth;
    std::string height;
    std::string heading;    // "XY平面"
    std::string elevation;  // "YZ平面"
    std::string roll;       // "XZ平面"
    std::string price;
    std::string note;
    int moveAxis = 0;
    bool facing = false;

    bool operator==(const ObjectPageTexts&) const = default;
};

// The rules of the object page ("物件") of the attribute sheet: name, place,
// size, angles, price and note of one 3D object, applied through one undo
// record of that object. The window only copies texts in and out.
class CModelAttr1 {
public:
    enum class Field { X, Y, Z, Width, Depth, Height, Heading, Elevation, Roll };

    // The object the page edits; null unbinds. The document records undo.
    void SetObject(CHousDoc* doc, C3DObject* object);
    [[nodiscard]] C3DObject* GetObject() const { return m_object; }

    // Opening the sheet: a photo's depth and a floor's or ceiling's height
    // become their fixed thickness (without undo), the object is loaded and
    // kept for "還原".
    void Open();
    void LoadFromObject();

    // "套用": false when no object is bound.
    bool Apply();
    // A spin click, one step towards direction (+1 up, -1 down). Position
    // and angle clicks are refused while the selected surfaces are locked.
    // Applies at once when the page does.
    bool Spin(Field field, int direction);
    // "預設", "全部歸零", "直角校正" and "還原".
    void DefaultSize();
    void ZeroAngles();
    void RightAngles();
    void Restore();
    // An edit left, a box or radio changed: applies at once when the page does.
    void ValueCommitted();
    // "立即套用": turning it on applies.
    void SetApplyAtOnce(bool on);
    [[nodiscard]] bool GetApplyAtOnce() const { return m_applyAtOnce; }
    void SetProportional(bool on) { m_proportional = on; }
    [[nodiscard]] bool GetProportional() const { return m_proportional; }

    ObjectPageTexts& Texts() { return m_texts; }
    [[nodiscard]] const ObjectPageTexts& Texts() const { return m_texts; }

    // What the page lets the user edit for its object's kind.
    [[nodiscard]] bool IsDepthEditable() const;
    [[nodiscard]] bool IsHeightEditable() const;
    [[nodiscard]] bool IsFacingEditable() const;
    [[nodiscard]] bool IsMoveAxisEditable() const;

private:
    [[nodiscard]] int ObjectType() const;
    std::string& TextOf(Field field);
    void ApplyIfAtOnce();
    // With "等比例", the first edited size drives the others.
    void KeepProportions(float& width, float& depth, float& height) const;
    // The sizes "還原" put back, still on the page as it put them.
    [[nodiscard]] bool ShowsRestoredSizes() const;
    void PlaceSymbolAndOutline(float width, float depth);

    CHousDoc* m_doc = nullptr;
    C3DObject* m_object = nullptr;
    ObjectPageTexts m_texts;
    ObjectPageTexts m_restore;
    // The sizes the object had when the page opened, exactly: their texts
    // hold only a tenth.
    std::array<float, 3> m_restoreSize{};
    bool m_sizesRestored = false;
    std::string m_acceptedWidth;
    std::string m_acceptedDepth;
    std::string m_acceptedHeight;
    bool m_applyAtOnce = true;
    bool m_proportional = false;
};

// A number typed into an attribute page as atof read it: the leading
// decimal number; anything else ("nan", "inf", hex, words) reads as 0.
float ReadPageNumber(const std::string& text);
// Rounded to one decimal, half away from zero.
double RoundToTenth(double value);
