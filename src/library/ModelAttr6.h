#pragma once

#include <string>

class C3DObject;

// What the information page ("物件資訊") shows of one 3D object: its kind,
// point and face counts and, for floors and ceilings, the area.
struct ObjectInformation {
    std::string kind;    // empty for a kind without a name
    std::string points;  // "12,345"
    std::string faces;
    bool hasArea = false;
    std::string area;  // "共%f平方公尺, %f坪"
};

ObjectInformation DescribeObject(const C3DObject& object);
