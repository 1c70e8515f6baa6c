#pragma once

#include "objects/2DLineShape.h"

// A line that counts its deletions, so that a test sees who freed it.
class CountedLine : public C2DLineShape {
public:
    explicit CountedLine(int* deletions) : m_deletions(deletions) {}
    ~CountedLine() override { ++*m_deletions; }

private:
    int* m_deletions;
};
