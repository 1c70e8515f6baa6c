#pragma once

#include "../document/DocumentFixture.h"
#include "document/ActiveDocumentServices.h"
#include "foundation/ActiveDocument.h"
#include "objects/DocumentServices.h"
#include "platform/draw/FontConfiguration.h"

// A scene whose document is the active one, with the program's fonts and the
// active document's services, as the plan draws in the program; all put back
// when the test ends.
class ActivePlanSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        draw::UseProgramFontConfiguration();
        m_previousServices = SetDocumentServices(&m_services);
        SetActiveHousDocAccessor([this] { return doc.get(); });
    }
    void TearDown() override {
        SetActiveHousDocAccessor({});
        SetDocumentServices(m_previousServices);
        SceneTest::TearDown();
    }

private:
    CActiveDocumentServices m_services;
    IDocumentServices* m_previousServices = nullptr;
};
