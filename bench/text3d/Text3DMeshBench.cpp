// A 3D text of 5,000 characters (Traditional Chinese and Latin, a few
// hundred distinct characters, as a long sign or a pasted paragraph has)
// built as a design opening builds it, against the plainest work any build
// must do at least once for such a text: filling every glyph outline of it
// with the GLU tessellator, the outlines taken beforehand. The ratio is the
// object's whole build (faces, texture coordinates and plan outline records
// of 1.8 million faces) over that single fill; it should stay at most 1.5,
// which only a build that outlines and triangulates each distinct character
// once, not each use of it, can reach.
#include <benchmark/benchmark.h>

#include <GL/glu.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "objects/LogFontFields.h"
#include "objects/Text3DObject.h"
#include "platform/draw/Font.h"
#include "platform/draw/GlyphOutlines.h"

namespace {

constexpr int kCharacters = 5000;

// Characters of a design description, cycled in a scrambled order.
std::string LongText() {
    const std::u32string pool =
        U"客廳臥室廚房浴室陽台書房餐廳玄關走廊樓梯衣櫃沙發茶几電視櫃餐桌椅子床頭櫃"
        U"窗簾地板磁磚牆面天花板燈具吊燈壁燈檯燈冷氣冰箱洗衣機熱水器木紋大理石玻璃"
        U"不鏽鋼鋁門窗防水隔音採光通風收納設計施工預算材料顏色白色灰色黑色米色原木"
        U"的一是在有和人這中大為上個國我以要他時來用們生到作地於出就分對成會可主發"
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ,.-:()";
    std::u32string text;
    uint32_t state = 12345;
    for (int i = 0; i < kCharacters; ++i) {
        state = state * 1103515245u + 12345u;
        text.push_back(pool[(state >> 16) % pool.size()]);
    }
    std::string utf8;
    for (const char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// Fills each glyph and counts the corners handed out.
class RawFill {
public:
    std::size_t Fill(const std::vector<draw::GlyphOutline>& glyphs) {
        m_corners = 0;
        GLUtesselator* tess = gluNewTess();
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tess, 0.0, 0.0, 1.0);
        gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
        for (const draw::GlyphOutline& glyph : glyphs) {
            m_points.clear();
            gluTessBeginPolygon(tess, this);
            for (const std::vector<draw::OutlinePoint>& contour : glyph.contours) {
                gluTessBeginContour(tess);
                for (const draw::OutlinePoint& point : contour) {
                    auto& stored =
                        m_points.emplace_back(std::array<GLdouble, 3>{point.x, point.y, 0.0});
                    gluTessVertex(tess, stored.data(), stored.data());
                }
                gluTessEndContour(tess);
            }
            gluTessEndPolygon(tess);
        }
        gluDeleteTess(tess);
        return m_corners;
    }

private:
    static void OnBegin(GLenum /*type*/, void* /*self*/) {}
    static void OnVertex(void* /*vertex*/, void* self) { ++static_cast<RawFill*>(self)->m_corners; }
    static void OnCombine(GLdouble coords[3], void* /*data*/[4], GLfloat /*weight*/[4], void** out,
                          void* self) {
        auto& stored = static_cast<RawFill*>(self)->m_points.emplace_back(
            std::array<GLdouble, 3>{coords[0], coords[1], 0.0});
        *out = stored.data();
    }
    static void OnEdgeFlag(GLboolean /*flag*/, void* /*self*/) {}

    std::deque<std::array<GLdouble, 3>> m_points;
    std::size_t m_corners = 0;
};

void BM_Text3DBuildAgainstOneFill(benchmark::State& state) {
    const std::string text = LongText();
    LogFontRecord font;
    font.weight = 400;
    std::memcpy(font.faceName, "Times New Roman", 15);
    draw::Font outlineFont;
    outlineFont.faceName = "Times New Roman";
    outlineFont.weight = 400;
    const std::vector<draw::GlyphOutline> glyphs = draw::OutlineText(outlineFont, text, 0.001);

    CText3DObject object;
    object.SetFont(font);
    object.SetText(text);
    RawFill fill;
    std::size_t corners = 0;
    const bench::InterleavedTimes times = bench::RunInterleaved(
        state, [&] { object.Rebuild(); }, [&] { corners = fill.Fill(glyphs); });
    bench::ReportRatio("3D text of 5,000 characters", times.Report(state, "build", "fill"),
                       bench::AtMost(1.5));
    state.counters["target_ratio"] = 1.5;
    state.counters["glyphs"] = static_cast<double>(glyphs.size());
    state.counters["fill_triangles"] = static_cast<double>(corners / 3);
    state.counters["mesh_faces"] =
        object.GetMesh() != nullptr ? static_cast<double>(object.GetMesh()->GetNumFaces()) : 0.0;
}

BENCHMARK(BM_Text3DBuildAgainstOneFill)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
