/*
 * Copies entity headers and blocks; a block copy clones every entity so that it owns records of
 * its own, and copy assignment builds such a deep copy first and then moves it in.
 */
#include "output/DxfRecords.h"

void DxfEntityRecord::Assign(const DxfEntityRecord& other) {
    kind = other.kind;
    reserved = other.reserved;
    layer = other.layer;
    lineType = other.lineType;
    colour = other.colour;
    lineWeight = other.lineWeight;
    lineTypeScale = other.lineTypeScale;
}

DxfBlockRecord::DxfBlockRecord(const DxfBlockRecord& other)
    : reserved(other.reserved),
      name(other.name),
      layer(other.layer),
      reserved2(other.reserved2),
      basePoint(other.basePoint) {
    entities.reserve(other.entities.size());
    for (const auto& entity : other.entities)
        entities.push_back(entity->Clone());
}

DxfBlockRecord& DxfBlockRecord::operator=(const DxfBlockRecord& other) {
    // The temporary is complete before the move, so the old entities are freed only once the copy
    // has succeeded.
    if (this != &other)
        *this = DxfBlockRecord(other);
    return *this;
}
