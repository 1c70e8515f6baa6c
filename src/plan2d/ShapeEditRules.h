#pragma once

#include <string>
#include <vector>

#include "platform/draw/DrawTypes.h"

class C2DCircleShape;
class C2DLineShape;
class C2DRectShape;
class CDesignScene;
class CHousDoc;

// One numeric edit of a shape dialog: its control, its label and the value
// it shows.
struct ShapeEditField {
    int id = 0;
    const char* label = "";
    double value = 0.0;
};

// What the circle, line and rectangle dialogs share, apart from their
// controls: a colour swatch and edits that each take a number from 0 to
// 10000, read in the C locale. The dialog edits the first selected shape of
// its kind; without one it shows its defaults and OK changes nothing.
class CShapeEditRules {
public:
    static constexpr int kMinValue = 0;
    static constexpr int kMaxValue = 10000;
    static constexpr int kColourSwatchId = 1267;

    virtual ~CShapeEditRules() = default;

    virtual int DialogId() const = 0;
    virtual const char* Caption() const = 0;
    bool HasShape() const { return m_hasShape; }

    draw::COLORREF GetColour() const { return m_colour; }
    // The swatch's click: the colour dialog, its colour taken on OK.
    void PickColour();
    const std::vector<ShapeEditField>& Fields() const { return m_fields; }
    // The edit's text as the dialog first shows it.
    static std::string FormatValue(double value);

    // Takes one text per field, in order. A text that is no number or lies
    // outside the range gets the range message and leaves every value as it
    // was: false, and refused names the field.
    bool Accept(const std::vector<std::string>& texts, int* refused = nullptr);
    // OK: the values go into the shape and the design is marked modified as
    // the kind of dialog does.
    virtual void Apply(CHousDoc& doc) = 0;

protected:
    CShapeEditRules() = default;
    void SetShown(bool hasShape, draw::COLORREF colour, std::vector<ShapeEditField> fields);
    double Value(size_t field) const { return m_fields[field].value; }

private:
    bool m_hasShape = false;
    draw::COLORREF m_colour = 0;
    std::vector<ShapeEditField> m_fields;
};

// "修改直線/箭線物件": the colour and both end points of a line or arrow,
// stored rounded. Only a change marks the design modified.
class CLineEditRules : public CShapeEditRules {
public:
    static constexpr int kDialogId = 258;
    explicit CLineEditRules(CDesignScene& scene);
    int DialogId() const override { return kDialogId; }
    const char* Caption() const override { return "修改直線/箭線物件"; }
    void Apply(CHousDoc& doc) override;

private:
    C2DLineShape* m_pLine = nullptr;
};

// "修改矩形物件": the top-left corner, the length and the width.
class CRectEditRules : public CShapeEditRules {
public:
    static constexpr int kDialogId = 20025;
    explicit CRectEditRules(CDesignScene& scene);
    int DialogId() const override { return kDialogId; }
    const char* Caption() const override { return "修改矩形物件"; }
    void Apply(CHousDoc& doc) override;

private:
    C2DRectShape* m_pRect = nullptr;
};

// "修改圓形物件": the centre and the radius.
class CCircleEditRules : public CShapeEditRules {
public:
    static constexpr int kDialogId = 20026;
    explicit CCircleEditRules(CDesignScene& scene);
    int DialogId() const override { return kDialogId; }
    const char* Caption() const override { return "修改圓形物件"; }
    void Apply(CHousDoc& doc) override;

private:
    C2DCircleShape* m_pCircle = nullptr;
};
