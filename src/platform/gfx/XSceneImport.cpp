#include "platform/gfx/XSceneImport.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

namespace gfx {
namespace {

// The importer turns .x data into a right-handed scene; converting it back
// leaves positions, winding and texture coordinates as the file has them.
constexpr unsigned kImportSteps =
    aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices;

Vector3 ToVector(const aiVector3D& v) {
    return {v.x, v.y, v.z};
}

// Appends the meshes of node and its children, each placed by the product
// of the frame transforms above it. False for a face that is not a triangle
// after triangulation: a face naming vertices the file lacks comes out with
// fewer corners.
bool GatherNode(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
                XSceneGeometry& geometry) {
    const aiMatrix4x4 placement = parent * node.mTransformation;
    aiMatrix3x3 normalPlacement(placement);
    if (normalPlacement.Determinant() != 0.0f) {
        normalPlacement.Inverse().Transpose();
    }
    for (unsigned m = 0; m < node.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        const auto first = static_cast<uint32_t>(geometry.positions.size());
        geometry.hasNormals = geometry.hasNormals || mesh.HasNormals();
        geometry.hasTexCoords = geometry.hasTexCoords || mesh.HasTextureCoords(0);
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            geometry.positions.push_back(ToVector(placement * mesh.mVertices[v]));
            geometry.normals.push_back(
                mesh.HasNormals() ? ToVector((normalPlacement * mesh.mNormals[v]).NormalizeSafe())
                                  : Vector3{});
            geometry.texCoords.push_back(
                mesh.HasTextureCoords(0)
                    ? std::array<float, 2>{mesh.mTextureCoords[0][v].x, mesh.mTextureCoords[0][v].y}
                    : std::array<float, 2>{});
        }
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices != 3) {
                return false;
            }
            for (unsigned k = 0; k < 3; ++k) {
                geometry.indices.push_back(first + face.mIndices[k]);
            }
            geometry.attributes.push_back(mesh.mMaterialIndex);
        }
    }
    for (unsigned c = 0; c < node.mNumChildren; ++c) {
        if (!GatherNode(scene, *node.mChildren[c], placement, geometry)) {
            return false;
        }
    }
    return true;
}

ColorValue MaterialColor(const aiMaterial& material, const char* key, unsigned type,
                         unsigned index) {
    aiColor4D color(0, 0, 0, 0);
    material.Get(key, type, index, color);
    return {color.r, color.g, color.b, color.a};
}

XSceneMaterial ConvertMaterial(const aiMaterial& source) {
    XSceneMaterial converted;
    Material& material = converted.material;
    material.diffuse = MaterialColor(source, AI_MATKEY_COLOR_DIFFUSE);
    material.ambient = MaterialColor(source, AI_MATKEY_COLOR_AMBIENT);
    material.specular = MaterialColor(source, AI_MATKEY_COLOR_SPECULAR);
    material.emissive = MaterialColor(source, AI_MATKEY_COLOR_EMISSIVE);
    source.Get(AI_MATKEY_SHININESS, material.power);
    aiString texture;
    if (source.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) {
        converted.storedTextureName.assign(texture.data, texture.length);
    }
    return converted;
}

}  // namespace

bool ImportXScene(const void* data, size_t length, XSceneGeometry& geometry) {
    Assimp::Importer importer;
    // The importer's own check runs only after its other steps, which abort
    // on faces that name points the mesh does not have: it is run first.
    const aiScene* scene = importer.ReadFileFromMemory(data, length, 0, "x");
    if (scene != nullptr) {
        scene = importer.ApplyPostProcessing(aiProcess_ValidateDataStructure);
    }
    if (scene != nullptr) {
        scene = importer.ApplyPostProcessing(kImportSteps);
    }
    if (scene == nullptr || scene->mRootNode == nullptr ||
        (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0) {
        return false;
    }
    if (!GatherNode(*scene, *scene->mRootNode, aiMatrix4x4(), geometry)) {
        return false;
    }
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        geometry.materials.push_back(ConvertMaterial(*scene->mMaterials[i]));
    }
    return true;
}

}  // namespace gfx
