/*
 * Writes a drawing frame as a design file holding only 2D shapes. These are a heavy border around
 * an upright A4 sheet and a title block in its lower right corner, split into three rows and a
 * label column. A temporary document and scene are made active while the shapes are added and the
 * file is written. The written view state is empty, since the frame has no camera.
 */
#include "TitleFrames.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "LibraryOutput.h"
#include "document/ActiveDocumentServices.h"
#include "document/DesignFileView.h"
#include "document/DesignScene.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "foundation/BinaryWriter.h"
#include "objects/2DLineShape.h"
#include "objects/2DRectShape.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/fs/AtomicFileWriter.h"

namespace {

// A design file needs a 3D view's state; a title frame has no camera to keep.
class FrameFileView : public IDesignFileView {
public:
    // A default view state, because the frame has no camera to keep.
    DesignViewState GetViewState() const override { return {}; }
    ShadowColor GetShadowColor() const override { return {0.0f, 0.0f, 0.0f, 0.4f}; }
    const ViewPointTable& GetViewPointTable() const override { return m_viewPoints; }
    void ApplyViewState(const DesignViewState&, const AmbientBytes&) override {}
    void SetShadowColor(const ShadowColor&) override {}
    void SetViewPointTable(const ViewPointTable&) override {}
    void SetStoredIdCounter(double) override {}

private:
    ViewPointTable m_viewPoints{};
};

// The shapes ask the active document for their drawing style.
class ActiveFrameDocument {
public:
    // Installs the services and then the accessor; the destructor reverses both and restores the
    // previous services.
    explicit ActiveFrameDocument(CHousDoc& doc) {
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([&doc] { return &doc; });
    }
    ~ActiveFrameDocument() {
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
    }
    ActiveFrameDocument(const ActiveFrameDocument&) = delete;
    ActiveFrameDocument& operator=(const ActiveFrameDocument&) = delete;

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};

// Upright A4 less a 10 mm margin, the title block in its lower right corner.
constexpr RECT kBorder = {100, 100, 2000, 2870};
// The units are tenths of a mm. The border is 1900 × 2770, i.e. 190 × 277 mm, which is A4's 210 ×
// 297 mm less 10 mm on each side. The title block is 900 × 300, i.e. 90 × 30 mm, and shares the
// border's bottom-right corner.
constexpr RECT kTitleBlock = {1100, 2570, 2000, 2870};
constexpr int kTitleRowHeight = 100;
constexpr int kTitleLabelWidth = 300;

void AddRect(CDesignScene& scene, const RECT& rect, int penWidth) {
    auto shape = std::make_unique<C2DRectShape>();
    shape->SetRect(rect);
    shape->SetPenWidth(penWidth);
    // The unique_ptr gives up the shape, and the scene receives the raw pointer.
    scene.AddObjectIfAbsent(kRectShapeType, shape.release());
}

void AddLine(CDesignScene& scene, POINT start, POINT end) {
    auto shape = std::make_unique<C2DLineShape>();
    shape->SetPoints(start, end);
    scene.AddObjectIfAbsent(kLineShapeType, shape.release());
}

}  // namespace

void WriteTitleFrames(LibraryOutput& output) {
    if (!output.Ok()) {
        return;
    }
    CDesignScene scene;
    CHousDoc doc;
    const ActiveFrameDocument active(doc);
    scene.SetDocument(&doc);
    AddRect(scene, kBorder, 3);
    AddRect(scene, kTitleBlock, 2);
    // Three rows (design, scale, date), each a label and its field.
    for (int row = 1; row < 3; ++row) {
        const int y = kTitleBlock.top + row * kTitleRowHeight;
        AddLine(scene, POINT{kTitleBlock.left, y}, POINT{kTitleBlock.right, y});
    }
    const int labelRight = kTitleBlock.left + kTitleLabelWidth;
    // A vertical line at x = 1400 separates the 300-wide label column from the fields.
    AddLine(scene, POINT{labelRight, kTitleBlock.top}, POINT{labelRight, kTitleBlock.bottom});

    const std::string relative = std::string(kTitleFrameFolder) + "/" + kTitleFrameFile;
    const std::filesystem::path target = output.Root() / relative;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    const FrameFileView view;
    pfs::AtomicFileWriter sink(target);
    CBinaryWriter writer(sink);
    // On either failure the output is failed before anything is registered, so only a committed
    // file is added.
    if (!scene.WriteDesignFile(writer, view)) {
        output.Fail("圖框：無法寫入 " + relative);
        return;
    }
    if (pfs::Result<void> committed = sink.Commit(); !committed) {
        output.Fail(committed.Error());
        return;
    }
    output.Add(relative);
}
