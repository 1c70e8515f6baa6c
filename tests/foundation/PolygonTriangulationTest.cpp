#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/PolygonOrientation.h"
#include "foundation/PolygonTriangulation.h"
#include "foundation/Vector2D.h"

namespace {

using PolygonPoints = std::vector<CVector2F>;

const PolygonPoints kSquare = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
const PolygonPoints kClockwiseSquare = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

// Twice the signed area (positive counter-clockwise with y up).
float DoubleArea(const PolygonPoints& polygon) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        sum += polygon[i].Cross(polygon[(i + 1) % polygon.size()]);
    }
    return sum;
}

float TriangleDoubleArea(const PolygonPoints& triangles, std::size_t first) {
    const CVector2F& a = triangles[first];
    return (triangles[first + 1] - a).Cross(triangles[first + 2] - a);
}

// The ear clipping as its rule reads, written out plainly with a point
// test of its own: the points left kept in order in a vector, each
// candidate tested against every one of them. The clipping must find
// exactly its triangles and its result, on any outline.
bool ClipEarsAsWritten(const PolygonPoints& polygon, PolygonPoints& triangles, bool keepOrder) {
    // v on the side of the line first-second where `opposite` is, or on it.
    const auto onSide = [](const CVector2F& first, const CVector2F& second,
                           const CVector2F& opposite, const CVector2F& v) {
        const CVector2F edge = second - first;
        return edge.Cross(v - first) * edge.Cross(opposite - first) >= 0.0f;
    };
    const auto holdsAPoint = [&](const CVector2F& p1, const CVector2F& p2, const CVector2F& p3,
                                 const PolygonPoints& points) {
        for (const CVector2F& v : points) {
            if (v == p1 || v == p2 || v == p3) {
                continue;
            }
            if (onSide(p1, p2, p3, v) && onSide(p1, p3, p2, v) && onSide(p2, p3, p1, v)) {
                return true;
            }
        }
        return false;
    };
    PolygonPoints left = polygon;
    std::size_t current = 0;
    std::size_t failures = 0;
    while (left.size() >= 3) {
        const std::size_t q = (current + 1) % left.size();
        const std::size_t r = (current + 2) % left.size();
        const CVector2F P = left[current];
        const CVector2F Q = left[q];
        const CVector2F R = left[r];
        if (!holdsAPoint(P, Q, R, left) && (Q - P).Cross(R - Q) >= 0.0f) {
            failures = 0;
            triangles.insert(triangles.end(), {P, keepOrder ? Q : R, keepOrder ? R : Q});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(q));
            current = r > q ? r - 1 : r;
            continue;
        }
        if (++failures > left.size()) {
            return false;
        }
        current = q;
    }
    return true;
}

// Outer arc counter-clockwise, inner arc back: every inner point turns right.
PolygonPoints Crescent(std::size_t points) {
    PolygonPoints crescent;
    const std::size_t half = points / 2;
    for (std::size_t i = 0; i < half; ++i) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * i / half;
        crescent.emplace_back(static_cast<float>(500 * std::cos(t)),
                              static_cast<float>(500 * std::sin(t)));
    }
    for (std::size_t i = 0; i < points - half; ++i) {
        const double t = std::numbers::pi / 2 - std::numbers::pi * i / (points - half);
        crescent.emplace_back(static_cast<float>(200 * std::cos(t)),
                              static_cast<float>(500 * std::sin(t)));
    }
    return crescent;
}

// PolygonPoints at rising angles around the origin, each at its own distance: a
// simple outline with many dents.
PolygonPoints Star(std::mt19937& random, std::size_t points, bool whole) {
    std::uniform_real_distribution<float> radius(10.0f, 100.0f);
    PolygonPoints star;
    for (std::size_t i = 0; i < points; ++i) {
        const double t = 2 * std::numbers::pi * i / points;
        const float r = radius(random);
        // Whole centimetres give many exactly straight and repeated runs.
        const float x = static_cast<float>(r * std::cos(t));
        const float y = static_cast<float>(r * std::sin(t));
        star.emplace_back(whole ? std::round(x) : x, whole ? std::round(y) : y);
    }
    return star;
}

// A staircase of whole steps with points along its straight runs.
PolygonPoints Staircase(std::size_t steps) {
    PolygonPoints stairs = {{0, 0}};
    for (std::size_t i = 0; i < steps; ++i) {
        const float x = static_cast<float>(i);
        stairs.insert(stairs.end(), {{x + 0.5f, x}, {x + 1, x}, {x + 1, x + 0.5f}});
    }
    const float top = static_cast<float>(steps);
    stairs.insert(stairs.end(), {{top, top}, {0, top}, {0, top / 2}});
    return stairs;
}

// A band wound round the origin `turns` times, out along one side and back
// along the other: every ear the walk meets is near the band's inner side,
// with the right turns of that side all around it.
PolygonPoints Spiral(std::size_t points, double turns) {
    PolygonPoints outer;
    PolygonPoints inner;
    const std::size_t half = points / 2;
    for (std::size_t i = 0; i < half; ++i) {
        const double t = turns * 2 * std::numbers::pi * i / half;
        const double r = 10 + 10 * t;
        outer.emplace_back(static_cast<float>(r * std::cos(t)),
                           static_cast<float>(r * std::sin(t)));
        inner.emplace_back(static_cast<float>((r - 5) * std::cos(t)),
                           static_cast<float>((r - 5) * std::sin(t)));
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}

// A turned rectangle with `perSide` points along each long side and a quarter
// of that along each short one, each computed in float: the runs are nearly
// straight, and the fans cut across them are needle thin.
PolygonPoints TurnedRectangle(int perSide) {
    PolygonPoints rectangle;
    const float c = std::cos(0.3f);
    const float s = std::sin(0.3f);
    const auto add = [&](float x, float y) {
        rectangle.emplace_back(c * x - s * y + 123.4f, s * x + c * y - 55.5f);
    };
    const int perEnd = perSide / 4;
    for (int i = 0; i < perSide; ++i) {
        add(1000.0f * static_cast<float>(i) / static_cast<float>(perSide), 0.0f);
    }
    for (int i = 0; i < perEnd; ++i) {
        add(1000.0f, 250.0f * static_cast<float>(i) / static_cast<float>(perEnd));
    }
    for (int i = 0; i < perSide; ++i) {
        add(1000.0f - 1000.0f * static_cast<float>(i) / static_cast<float>(perSide), 250.0f);
    }
    for (int i = 0; i < perEnd; ++i) {
        add(0.0f, 250.0f - 250.0f * static_cast<float>(i) / static_cast<float>(perEnd));
    }
    return rectangle;
}

// A point and an arc of points round it, far apart against their spacing:
// the triangles from the point are long and narrow.
PolygonPoints Fan(std::size_t points, double angle) {
    PolygonPoints fan = {{17.25f, -4.5f}};
    for (std::size_t i = 0; i < points; ++i) {
        const double t = angle * static_cast<double>(i) / static_cast<double>(points);
        fan.emplace_back(static_cast<float>(17.25 + 1000 * std::cos(t)),
                         static_cast<float>(-4.5 + 1000 * std::sin(t)));
    }
    return fan;
}

// A crescent with one outer point repeated `copies` times: the triangles
// along the repeats have no area, and none of them is an ear until the end.
PolygonPoints CrescentWithRepeats(std::size_t points, std::size_t copies) {
    PolygonPoints crescent = Crescent(points);
    const auto at = crescent.begin() + static_cast<std::ptrdiff_t>(points / 4);
    crescent.insert(at, copies, *at);
    return crescent;
}

// A square with a square hole, joined by a cut running there and back.
const PolygonPoints kKeyhole = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {3, 5},
                                {3, 7}, {7, 7},  {7, 3},   {3, 3},  {3, 5}, {0, 5}};

TEST(PolygonHasPointInTriangle, EdgesCountCornersAreIgnored) {
    const CVector2F p1(0.0f, 0.0f), p2(4.0f, 0.0f), p3(0.0f, 4.0f);
    struct Case {
        const char* name;
        CVector2F v;
        bool inside;
    };
    const Case cases[] = {
        {"inside", {1.0f, 1.0f}, true},
        {"on an edge", {2.0f, 2.0f}, true},
        {"equal to a corner", {4.0f, 0.0f}, false},
        {"outside", {3.0f, 3.0f}, false},
        {"beyond a corner on an edge's line", {5.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        const PolygonPoints polygon = {p1, p2, p3, c.v};
        EXPECT_EQ(PolygonHasPointInTriangle(p1, p2, p3, polygon), c.inside) << c.name;
        EXPECT_EQ(PolygonHasPointInTriangle(p1, p3, p2, polygon), c.inside) << c.name;
    }
}

TEST(PolygonHasPointInTriangle, CollinearTriangleHoldsEveryOtherPoint) {
    const PolygonPoints polygon = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {50.0f, -30.0f}};
    EXPECT_TRUE(PolygonHasPointInTriangle(polygon[0], polygon[1], polygon[2], polygon));
}

TEST(TriangulatePolygon, SquareExamplesInOrderAndReversed) {
    struct Case {
        const char* name;
        PolygonPoints polygon;
        bool keepOrder;
        bool succeeds;
        PolygonPoints triangles;
    };
    const Case cases[] = {
        {"keep order", kSquare, true, true, {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}}},
        {"reversed", kSquare, false, true, {{0, 0}, {1, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
        {"clockwise finds no ear", kClockwiseSquare, true, false, {}},
        {"two points", {{0, 0}, {1, 0}}, true, true, {}},
        {"empty", {}, true, true, {}},
    };
    for (const Case& c : cases) {
        PolygonPoints triangles;
        EXPECT_EQ(TriangulatePolygon(c.polygon, triangles, c.keepOrder), c.succeeds) << c.name;
        EXPECT_EQ(triangles, c.triangles) << c.name;
    }
}

TEST(TriangulatePolygon, ClockwiseSquareSucceedsOnceOriented) {
    PolygonPoints polygon = kClockwiseSquare;
    OrientPolygon(polygon);
    PolygonPoints triangles;
    ASSERT_TRUE(TriangulatePolygon(polygon, triangles, true));
    ASSERT_EQ(triangles.size(), 6u);
    EXPECT_EQ(TriangleDoubleArea(triangles, 0) + TriangleDoubleArea(triangles, 3), 2.0f);
}

// Concave outlines, a repeated point and points on a straight edge: every
// triangle keeps the outline's turning (or the reverse without keep-order)
// and together they cover exactly its area.
TEST(TriangulatePolygon, ConcaveOutlinesAreCoveredExactly) {
    struct Case {
        const char* name;
        PolygonPoints polygon;
    };
    const Case cases[] = {
        {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"arrow", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 4},
          {4, 4},
          {4, 1},
          {3, 1},
          {3, 4},
          {2, 4},
          {2, 1},
          {1, 1},
          {1, 4},
          {0, 4}}},
        {"points on an edge", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}},
        {"repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        for (const bool keepOrder : {true, false}) {
            PolygonPoints triangles;
            ASSERT_TRUE(TriangulatePolygon(c.polygon, triangles, keepOrder)) << c.name;
            ASSERT_EQ(triangles.size() % 3, 0u) << c.name;
            float total = 0.0f;
            for (std::size_t i = 0; i < triangles.size(); i += 3) {
                const float area = TriangleDoubleArea(triangles, i);
                EXPECT_GE(keepOrder ? area : -area, 0.0f) << c.name << " triangle " << i / 3;
                total += area;
            }
            EXPECT_EQ(keepOrder ? total : -total, DoubleArea(c.polygon)) << c.name;
        }
    }
}

// A clockwise outline with one inward notch: the notch is an ear, then the
// ear clipping gives up. Callers use what was found.
TEST(TriangulatePolygon, TrianglesFoundBeforeAFailureStay) {
    const PolygonPoints notched = {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {3, 0}, {2, 1}, {1, 0}};
    PolygonPoints triangles = {{7, 7}, {8, 7}, {8, 8}};
    EXPECT_FALSE(TriangulatePolygon(notched, triangles, true));
    const PolygonPoints expected = {{7, 7}, {8, 7}, {8, 8}, {3, 0}, {2, 1}, {1, 0}};
    EXPECT_EQ(triangles, expected);
}

// Outlines of every kind met in designs, each also reversed: the triangles,
// their order and the result are the rule's.
TEST(TriangulatePolygon, FindsTheTrianglesOfTestingEveryPoint) {
    std::mt19937 random(20);
    std::vector<std::pair<std::string, PolygonPoints>> outlines = {
        {"square", kSquare},
        {"crescent", Crescent(301)},
        {"staircase", Staircase(40)},
        {"keyhole", kKeyhole},
        {"notched", {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {3, 0}, {2, 1}, {1, 0}}},
        {"points on an edge", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}},
        {"repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"spiral", Spiral(400, 6)},
        {"crescent with repeats", CrescentWithRepeats(200, 100)},
        {"fan of narrow triangles", Fan(300, 0.01)},
        {"fan of needles", Fan(300, 0.0005)},
    };
    for (int i = 0; i < 40; ++i) {
        outlines.emplace_back("star " + std::to_string(i), Star(random, 8 + 5 * i, i % 2 == 0));
    }
    for (const auto& [name, outline] : outlines) {
        const PolygonPoints reversed(outline.rbegin(), outline.rend());
        for (const PolygonPoints* polygon : {&outline, &reversed}) {
            for (const bool keepOrder : {true, false}) {
                PolygonPoints expected;
                const bool expectedResult = ClipEarsAsWritten(*polygon, expected, keepOrder);
                PolygonPoints triangles;
                EXPECT_EQ(TriangulatePolygon(*polygon, triangles, keepOrder), expectedResult)
                    << name;
                EXPECT_EQ(triangles, expected) << name << (polygon == &reversed ? " reversed" : "");
            }
        }
    }
}

// Outlines that cross themselves, with folds, repeats and points on edges
// besides: random points on small grids and at random, of the lengths each
// walk takes (plain scans up to 32 points, the ring without its grids up to
// 48, with them beyond), polled or not, each also reversed. A triangle may
// then hold points turning left and none turning right, so the triangles
// and the result are checked against the rule as written.
TEST(TriangulatePolygon, TangledOutlinesFindTheTrianglesOfTheRuleAsWritten) {
    // The smallest outline on which the walk once went its own way.
    std::vector<PolygonPoints> outlines = {{{3, 1}, {0, 3}, {1, 0}, {1, 2}, {1, 1}}};
    std::mt19937 random(49);
    const auto onGrid = [&](std::size_t points, int side) {
        std::uniform_int_distribution<int> coordinate(0, side - 1);
        PolygonPoints outline;
        for (std::size_t i = 0; i < points; ++i) {
            outline.emplace_back(static_cast<float>(coordinate(random)),
                                 static_cast<float>(coordinate(random)));
        }
        return outline;
    };
    std::uniform_real_distribution<float> anywhere(-50.0f, 50.0f);
    for (int k = 0; k < 4000; ++k) {
        outlines.push_back(onGrid(3 + static_cast<std::size_t>(k % 10), 4));
    }
    for (const std::size_t points : {20, 32, 33, 40, 48, 49, 60, 100, 250}) {
        for (int k = 0; k < 20; ++k) {
            outlines.push_back(onGrid(points, k % 2 == 0 ? 4 : 16));
            PolygonPoints scattered;
            for (std::size_t i = 0; i < points; ++i) {
                scattered.emplace_back(anywhere(random), anywhere(random));
            }
            outlines.push_back(scattered);
        }
    }
    int differing = 0;
    for (const PolygonPoints& outline : outlines) {
        const PolygonPoints reversed(outline.rbegin(), outline.rend());
        for (const PolygonPoints* polygon : {&outline, &reversed}) {
            for (const bool keepOrder : {true, false}) {
                PolygonPoints expected;
                const bool expectedResult = ClipEarsAsWritten(*polygon, expected, keepOrder);
                for (const bool polled : {false, true}) {
                    PolygonPoints triangles;
                    const bool result = polled ? TriangulatePolygon(*polygon, triangles, keepOrder,
                                                                    [] { return true; })
                                               : TriangulatePolygon(*polygon, triangles, keepOrder);
                    if (result != expectedResult || triangles != expected) {
                        // The first few tell enough.
                        if (++differing <= 3) {
                            ADD_FAILURE() << polygon->size() << " points, keepOrder " << keepOrder
                                          << (polled ? ", polled" : "") << ", from ("
                                          << (*polygon)[0].x << ", " << (*polygon)[0].y << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// Small outlines take a walk of their own unless a poll is asked for: both
// walks find the same triangles and the same result, failures included, on
// outlines of up to 33 points of every kind, tangled ones too.
TEST(TriangulatePolygon, SmallOutlinesFindWhatThePolledWalkFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    std::uniform_int_distribution<int> whole(-4, 4);
    std::vector<PolygonPoints> outlines = {kSquare,
                                           kClockwiseSquare,
                                           kKeyhole,
                                           {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}},
                                           {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}};
    for (std::size_t n = 3; n <= 33; ++n) {
        for (int k = 0; k < 30; ++k) {
            outlines.push_back(Star(random, n, k % 2 == 0));
            PolygonPoints tangled;
            for (std::size_t i = 0; i < n; ++i) {
                // Few distinct whole points: repeats, straight runs, folds.
                tangled.emplace_back(
                    k % 3 == 0 ? static_cast<float>(whole(random)) : coordinate(random),
                    k % 3 == 0 ? static_cast<float>(whole(random)) : coordinate(random));
            }
            outlines.push_back(tangled);
        }
    }
    // A piece of a face with a rectangular opening bridged in, as cutting
    // makes them, at several places.
    for (int k = 0; k < 200; ++k) {
        const float x = coordinate(random);
        const float y = coordinate(random);
        PolygonPoints piece = {{x + 10, y + 5}, {x + 10, y + 20}, {x + 30, y + 20}, {x + 30, y + 5},
                               {x + 10, y + 5}, {-100, -100},     {100, -100},      {100, 100},
                               {-100, 100},     {-100, -100}};
        if (k % 2 == 1) {
            piece.resize(9);
            piece.back() = {-100 + static_cast<float>(k), 100};
        }
        outlines.push_back(piece);
    }
    for (const PolygonPoints& outline : outlines) {
        const PolygonPoints reversed(outline.rbegin(), outline.rend());
        for (const PolygonPoints* polygon : {&outline, &reversed}) {
            for (const bool keepOrder : {true, false}) {
                PolygonPoints polled;
                const bool polledResult =
                    TriangulatePolygon(*polygon, polled, keepOrder, [] { return true; });
                PolygonPoints triangles;
                EXPECT_EQ(TriangulatePolygon(*polygon, triangles, keepOrder), polledResult);
                EXPECT_EQ(triangles, polled) << polygon->size() << " points";
            }
        }
    }
}

// Long outlines where each lap of the walk finds few ears: the walk must
// neither try every triangle again each lap nor test each against every
// point, nor scan a run of repeated points afresh each time it tries a
// triangle along it. Steps are counted, the same on any machine and in any
// build. Each bound is two to three times what the walk takes; a walk that
// did any of those took ten to thousands of times as many steps.
TEST(TriangulatePolygon, LongOutlinesOfFewEarsPerLapTakeBoundedStepsPerPoint) {
    struct Case {
        const char* name;
        PolygonPoints polygon;
        std::size_t earTriesPerPoint;
        std::size_t pointTestsPerPoint;
    };
    const Case cases[] = {
        {"spiral of 40 turns", Spiral(4000, 40), 5, 20},
        {"spiral of 400 turns", Spiral(40000, 400), 5, 40},
        // Triangles of no area hold every point, so the run of repeats is
        // tested against the ring: its steps grow with its square.
        {"crescent with 2,000 repeats", CrescentWithRepeats(2000, 2000), 400, 4000},
        // Needle-thin triangles across the long runs look far along them.
        {"turned rectangle of 50,000 points", TurnedRectangle(20000), 5, 5000},
    };
    for (const Case& c : cases) {
        PolygonPoints triangles;
        TriangulationSteps steps;
        EXPECT_TRUE(TriangulatePolygon(c.polygon, triangles, true, {}, &steps)) << c.name;
        EXPECT_EQ(triangles.size(), 3 * (c.polygon.size() - 2)) << c.name;
        const std::size_t points = c.polygon.size();
        EXPECT_LE(steps.earTries, c.earTriesPerPoint * points) << c.name;
        EXPECT_LE(steps.pointTests, c.pointTestsPerPoint * points) << c.name;
    }
}

// A long run gives way when asked: it stops with a failure and keeps what
// it found until then.
TEST(TriangulatePolygon, StopsWhenToldNotToGoOn) {
    const PolygonPoints crescent = Crescent(4000);
    int polls = 0;
    PolygonPoints triangles;
    EXPECT_FALSE(TriangulatePolygon(crescent, triangles, true, [&polls] { return ++polls < 3; }));
    EXPECT_EQ(polls, 3);
    EXPECT_GT(triangles.size(), 0u);
    EXPECT_LT(triangles.size(), 3u * 3998u);

    PolygonPoints whole;
    EXPECT_TRUE(TriangulatePolygon(crescent, whole, true, [] { return true; }));
    EXPECT_EQ(whole.size(), 3u * 3998u);
}

// A triangulation run from within another's poll finds what it finds on
// its own, and so does the one it ran within.
TEST(TriangulatePolygon, OneRunFromAnotherPollKeepsBothApart) {
    const PolygonPoints outer = Crescent(3000);
    const PolygonPoints inner = Staircase(40);
    PolygonPoints outerAlone;
    PolygonPoints innerAlone;
    ASSERT_TRUE(TriangulatePolygon(outer, outerAlone, true));
    ASSERT_TRUE(TriangulatePolygon(inner, innerAlone, false));

    PolygonPoints outerNested;
    std::vector<PolygonPoints> innerNested;
    EXPECT_TRUE(TriangulatePolygon(outer, outerNested, true, [&] {
        EXPECT_TRUE(TriangulatePolygon(inner, innerNested.emplace_back(), false));
        return true;
    }));
    EXPECT_EQ(outerNested, outerAlone);
    ASSERT_FALSE(innerNested.empty());
    for (const PolygonPoints& triangles : innerNested) {
        EXPECT_EQ(triangles, innerAlone);
    }
}

TEST(OrientPolygon, LeavesEveryOutlineCounterClockwise) {
    struct Case {
        const char* name;
        PolygonPoints polygon;
        PolygonPoints expected;
    };
    const PolygonPoints lShape = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    const PolygonPoints lShapeReversed(lShape.rbegin(), lShape.rend());
    const Case cases[] = {
        {"counter-clockwise square kept", kSquare, kSquare},
        {"clockwise square reversed", kClockwiseSquare, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {"concave kept", lShape, lShape},
        {"concave clockwise reversed", lShapeReversed, lShape},
        // Without stepping over the repeats every turn would vanish and the
        // outline would be reversed.
        {"every point doubled",
         {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {0, 4}, {0, 4}},
         {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {0, 4}, {0, 4}}},
        {"empty", {}, {}},
        {"one point", {{3, 4}}, {{3, 4}}},
    };
    for (const Case& c : cases) {
        PolygonPoints polygon = c.polygon;
        OrientPolygon(polygon);
        EXPECT_EQ(polygon, c.expected) << c.name;
    }
}

// The orientation by the summed corner angles (each a screen angle, so
// subtracted), which a whole-turn count may shortcut but never contradict.
bool TurnsPositively(const PolygonPoints& polygon) {
    const std::size_t n = polygon.size();
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CVector2D q{polygon[i].x, polygon[i].y};
        const CVector2D p{polygon[(i + 1) % n].x, polygon[(i + 1) % n].y};
        CVector2D r{polygon[(i + 2) % n].x, polygon[(i + 2) % n].y};
        if (r == p) {
            r = {polygon[(i + 3) % n].x, polygon[(i + 3) % n].y};
        }
        turning -= (p - q).GetAngleTo(r - p);
    }
    return turning > 0.0;
}

// Outlines that loop twice, cross themselves into figure eights (no net
// turn), fold back in spikes, run straight on, repeat points, and hold
// coordinates far apart in size: reversed exactly when their summed angles
// do not turn positively.
TEST(OrientPolygon, ReversesExactlyWhenTheSummedAnglesDoNotTurnPositively) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pointCount(3, 12);
    std::vector<PolygonPoints> polygons = {
        {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}},
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
        {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, -3}, {0, 4}},
        {{0, 0}, {4, 0}, {8, 0}, {8, 4}, {0, 4}},
        {{0, 0}, {4, 0}, {2, 0}, {2, 4}},
        {{0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}},
        {{1e-7f, 0}, {1e7f, 1e-7f}, {1e7f, 1e7f}, {0, 1e7f}},
        {{0, 0}, {1, 1e-30f}, {2, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {1, std::nanf("")}, {0, 1}},
        {{0, 0}, {3, 0}, {3, 1}, {1e-6f, 1e-6f}, {0, 3}},
    };
    for (int k = 0; k < 3000; ++k) {
        PolygonPoints polygon;
        const int n = pointCount(random);
        const int loops = k % 4 == 0 ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            // PolygonPoints round the centre, some loops twice, some jittered
            // hard enough to cross, some snapped onto a coarse grid.
            const double angle = 2.0 * std::numbers::pi * loops * i / n;
            const float radius = 1.0f + (k % 3 == 0 ? 0.9f * unit(random) : 0.1f * unit(random));
            CVector2F p{radius * static_cast<float>(std::cos(angle)),
                        radius * static_cast<float>(std::sin(angle))};
            if (k % 5 == 0) {
                p = {std::round(p.x * 2.0f), std::round(p.y * 2.0f)};
            }
            if (k % 7 == 0) {
                p = p * 1e6f + CVector2F{3e6f, -2e6f};
            }
            polygon.push_back(p);
        }
        if (k % 2 == 1) {
            std::reverse(polygon.begin(), polygon.end());
        }
        polygons.push_back(std::move(polygon));
    }
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        const PolygonPoints& polygon = polygons[k];
        PolygonPoints oriented = polygon;
        OrientPolygon(oriented);
        const PolygonPoints expected =
            TurnsPositively(polygon) ? polygon : PolygonPoints(polygon.rbegin(), polygon.rend());
        ASSERT_EQ(expected.size(), oriented.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Bit for bit, NaN included.
            ASSERT_EQ(std::bit_cast<uint64_t>(expected[i]), std::bit_cast<uint64_t>(oriented[i]))
                << "polygon " << k;
        }
    }
}

}  // namespace
