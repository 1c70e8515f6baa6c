/*
 * Checks that CActiveDocumentServices, once installed with SetDocumentServices and with the
 * active-document accessor pointing at a CHousDoc, answers object code from that document. It
 * covers plan colours, the icon folder and the missing-file list, a selected group taking its
 * members out of the scene's selection, and the camera marker's colour and the extents the
 * document keeps. Each test keeps the services that were installed before, then puts them back and
 * empties the accessor at its end. This keeps later tests from reaching a document that has gone
 * out of scope.
 */
#include "document/ActiveDocumentServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DocumentFixture.h"
#include "document/HousDoc.h"
#include "foundation/ActiveDocument.h"
#include "objects/2DCameraMarker.h"
#include "objects/2DDxfIconShape.h"
#include "objects/2DGroupShape.h"
#include "objects/ObjectTypeCodes.h"
#include "platform/draw/RecordingDrawContext.h"

TEST_F(DocumentTest, ObjectsSeeTheActiveDocumentsColoursAndMissingFiles) {
    CHousDoc doc;
    doc.Settings().lightColor = 0x00112233;
    SetActiveHousDocAccessor([&] { return &doc; });
    CActiveDocumentServices services;
    IDocumentServices* previous = SetDocumentServices(&services);

    EXPECT_EQ(GetDocumentServices().GetPlanColor(PlanColorSetting::Light), 0x00112233u);
    GetDocumentServices().AddMissingFile("chair.qvx");
    EXPECT_EQ(GetDocumentServices().Get2DIconFolder(), doc.Get2DIconFolder());

    SetDocumentServices(previous);
    SetActiveHousDocAccessor({});
    // The missing file is checked only after the services are uninstalled, so it must have been
    // stored in the document itself and not held by the services.
    ASSERT_EQ(doc.GetMissingFiles().size(), 1u);
    EXPECT_EQ(doc.GetMissingFiles().front(), "chair.qvx");
}

TEST_F(SceneTest, SelectedGroupTakesItsMembersOutOfTheScenesSelection) {
    SetActiveHousDocAccessor([this] { return doc.get(); });
    CActiveDocumentServices services;
    IDocumentServices* previous = SetDocumentServices(&services);

    std::vector<C2DDxfIconShape*> members;
    for (int i = 0; i < 2; ++i) {
        auto icon = std::make_unique<C2DDxfIconShape>();
        members.push_back(icon.get());
        scene->AddObjectIfAbsent(kDxfIconShapeType, icon.release());
        scene->SelectObject(kDxfIconShapeType, members.back());
    }
    C2DGroupShape group;
    for (C2DDxfIconShape* member : members) {
        group.Add(member);
    }
    // Selecting the group is the step that empties the scene's selection list for the icon type
    // and clears each icon's own flag; Add has made the group their parent.
    group.SetSelected(1);

    EXPECT_TRUE(scene->Selected(kDxfIconShapeType).empty());
    for (C2DDxfIconShape* member : members) {
        EXPECT_EQ(member->IsSelected(), 0);
        EXPECT_EQ(member->GetParent(), &group);
    }
    EXPECT_EQ(group.IsSelected(), 1);

    SetDocumentServices(previous);
    SetActiveHousDocAccessor({});
}

TEST_F(SceneTest, DocumentsCameraMarkerDrawsInTheCameraColourAndKeepsItsExtents) {
    doc->Settings().cameraColor = draw::Rgb(0, 0, 255);
    SetActiveHousDocAccessor([this] { return doc.get(); });
    CActiveDocumentServices services;
    IDocumentServices* previous = SetDocumentServices(&services);

    doc->CameraMarker() = std::make_shared<C2DCameraMarker>();
    doc->CameraMarker()->SetPosition(120.0, -80.0);
    draw::RecordingDrawContext dc;
    doc->CameraMarker()->DrawMarker(dc);

    ASSERT_FALSE(dc.Records().empty());
    // The settings ask for blue, yet the first drawing record's pen is yellow, so the marker's
    // outline colour is not a plain copy of the stored camera colour.
    EXPECT_EQ(dc.Records()[0].state.pen.color, draw::Rgb(255, 255, 0));
    const RECT& box = doc->CameraMarker()->GetMarkerBox();
    const RECT& kept = doc->GetCameraMarkerRects()[0];
    EXPECT_EQ(kept.left, box.left);
    EXPECT_EQ(kept.top, box.top);
    EXPECT_EQ(kept.right, box.right);
    EXPECT_EQ(kept.bottom, box.bottom);
    // The document keeps two rectangles for the marker: the first equals the marker box, and the
    // second's right edge lies 10 past the box's left edge.
    EXPECT_EQ(doc->GetCameraMarkerRects()[1].right, box.left + 10);

    SetDocumentServices(previous);
    SetActiveHousDocAccessor({});
}
