// A plan-shape record as the design reader hands it over. The first byte
// picks the shape (its low three bits index kShapeTypes) and the file version
// (bit 3: 6.02, before the shape-set flag; else 6.05). A shape read whole is
// measured, hit and written back; what it writes must read back and write
// again to the same bytes, so that a saved design opens as it was.
// With bit 4 set the rest is a run of chain records instead, read beside a
// few lines, arcs and curves and linked to them as a design's chains are:
// every shape then stands in one chain at most, once, and names that chain
// as its owner.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/DesignFileMemberLinks.h"
#include "document/DesignFileSections.h"
#include "document/DesignScene.h"
#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "foundation/Rect2D.h"
#include "foundation/Segment2F.h"
#include "fuzz/FuzzInputFile.h"
#include "objects/2DChainShape.h"
#include "objects/FakeSceneServices.h"
#include "objects/ObjectTypeCodes.h"

namespace {

constexpr std::array<int, 8> kShapeTypes = {kLineShapeType,  kRectShapeType,  kCircleShapeType,
                                            kCurveShapeType, kChainShapeType, kDimensionShapeType,
                                            kTextShapeType,  kGroupShapeType};

class VersionScene : public FakeSceneServices {
public:
    explicit VersionScene(float version) : m_version(version) {}
    float GetFileVersion() const override { return m_version; }

private:
    float m_version;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record the shape writes, as bytes.
std::string WrittenRecord(const CDesignObject& shape) {
    const std::string path = (FuzzScratchFolder() / "written.bin").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return {};
    }
    {
        CBinaryWriter writer(file);
        shape.Write(writer);
    }
    std::fclose(file);
    return ReadFile(path);
}

bool ReadRecord(CDesignObject& shape, const std::string& path) {
    CBinaryReader reader(path);
    return SUCCEEDED(shape.Read(reader)) && !reader.HasError();
}

int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void Exercise(const CDesignObject& shape) {
    const CIntBoundingBox2D box = shape.GetBoundingBox();
    const std::array<POINT, 3> probes = {POINT{box.minX, box.minY}, POINT{box.maxX, box.maxY},
                                         POINT{Clamped((int64_t{box.minX} + box.maxX) / 2),
                                               Clamped((int64_t{box.minY} + box.maxY) / 2)}};
    for (const POINT& p : probes) {
        shape.HitTestPoint(p, 3);
    }
    shape.HitTestRect(CRect2D(box.minX, box.minY, box.maxX, box.maxY));
    shape.IsClosed();
    std::vector<CSegment2F> segments;
    shape.GetOutlineSegments(segments, 8);
}

constexpr std::uint8_t kLinkedChainsBit = 0x10;
// Shapes of each kind a chain may name, and chains read at most.
constexpr int kMembersPerType = 4;
constexpr int kMaxChains = 256;

void LinkChainRecords(const std::string& path) {
    VersionScene scene(6.05f);
    ReadDesignObjects read;
    for (const int type : {kLineShapeType, kCircleShapeType, kCurveShapeType}) {
        for (int i = 0; i < kMembersPerType; ++i) {
            read.lists[type].push_back(CreateDesignObject(type));
            read.byRecord[type].push_back(read.lists[type].back().get());
        }
    }
    CBinaryReader reader(path);
    for (int i = 0; i < kMaxChains && reader.BytesLeft() > 0; ++i) {
        std::unique_ptr<CDesignObject> chain = CreateDesignObject(kChainShapeType);
        if (FAILED(chain->Read(reader)) || reader.HasError()) {
            break;
        }
        read.byRecord[kChainShapeType].push_back(chain.get());
        read.lists[kChainShapeType].push_back(std::move(chain));
    }
    DesignFileMemberLinks::LinkChains(read);
    std::vector<const C2DShape*> seen;
    for (const std::unique_ptr<CDesignObject>& object : read.lists[kChainShapeType]) {
        const auto& chain = static_cast<const C2DChainShape&>(*object);
        for (const C2DShape* member : chain.GetMembers()) {
            if (std::find(seen.begin(), seen.end(), member) != seen.end() ||
                member->GetOwnerChain() != &chain) {
                std::fprintf(stderr, "a shape stands in more than one chain, or twice in one\n");
                __builtin_trap();
            }
            seen.push_back(member);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if ((data[0] & kLinkedChainsBit) != 0) {
        LinkChainRecords(WriteFuzzInput("chains.bin", data + 1, size - 1).string());
        return 0;
    }
    const int type = kShapeTypes[data[0] & 7];
    const std::string path = WriteFuzzInput("record.bin", data + 1, size - 1).string();
    std::string written;
    {
        VersionScene scene((data[0] & 8) != 0 ? 6.02f : 6.05f);
        std::unique_ptr<CDesignObject> shape = CreateDesignObject(type);
        if (!ReadRecord(*shape, path)) {
            return 0;
        }
        Exercise(*shape);
        written = WrittenRecord(*shape);
    }
    // Written records are always of the newest version.
    VersionScene scene(6.05f);
    std::unique_ptr<CDesignObject> again = CreateDesignObject(type);
    const std::string writtenPath =
        WriteFuzzInput("again.bin", reinterpret_cast<const std::uint8_t*>(written.data()),
                       written.size())
            .string();
    if (!ReadRecord(*again, writtenPath) || WrittenRecord(*again) != written) {
        std::fprintf(stderr, "a written plan-shape record does not read back as written\n");
        __builtin_trap();
    }
    return 0;
}
