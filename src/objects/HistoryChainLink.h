#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class C2DChainShape;
class C2DShape;
class CDesignObject;

// Where a chained shape stood when the history took it out of the scene:
// the shape leaves its chain then, so that no chain names an object only a
// record keeps, and comes back to the same place.
struct HistoryChainLink {
    C2DChainShape* chain = nullptr;
    int position = 0;
    // The members whose end touched the shape lost their joined mark there;
    // these are their marks as they were.
    std::vector<std::pair<C2DShape*, std::int32_t>> joinedEnds;
    // The chain itself when the shape was its last member: an empty chain
    // leaves the scene until the shape brings it back.
    std::unique_ptr<CDesignObject> emptiedChain;
};
