#pragma once

// Packaged model files as the program's export writes them, for the packer
// to install.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "objects/ModelPackageWriter.h"
#include "objects/Test3DObject.h"
#include "platform/gfx/XFileWriter.h"

// A one-material box package named name, written to path.
inline void WriteBoxPackage(const std::filesystem::path& path, const std::string& name) {
    CTest3DObject box;
    box.MakeBox({-10, 0, -10}, {10, 40, 10}, 1);
    std::string mesh;
    std::string error;
    ASSERT_EQ(gfx::kOk, gfx::EncodeMeshToX(*box.GetMesh(), {}, &mesh, &error)) << error;
    std::filesystem::create_directories(path.parent_path());
    PackagedModelContents contents;
    contents.name = name;
    contents.mesh.assign(mesh.begin(), mesh.end());
    ASSERT_TRUE(WriteModelPackage(path, contents, &error)) << error;
}
