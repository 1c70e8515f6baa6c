#pragma once

class CHousDoc;

// The main frame's commands on the design's location points.

// "儲存定位點": the 3D camera's eye, heading and pitch are kept under the
// name the user gives. False when cancelled, when the design already holds
// as many points as its file keeps, or when there is no 3D view.
bool SaveViewPoint(CHousDoc& doc);
// "檢視定位點": the list of the points, to view and arrange them.
void ShowViewPointList(CHousDoc& doc);
// After a design is opened: the points are those of the 3D view's block,
// which the design file filled.
void LoadViewPointsFromBlock(CHousDoc& doc);
