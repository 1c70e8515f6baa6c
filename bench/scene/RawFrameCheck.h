#pragma once

#include <string>

struct BenchScene;
class CRawSceneRenderer;

// Draws one frame of the scene and one of its raw baseline and exits when
// they differ in more than 1 % of the pixels: a baseline of another picture
// would make the ratio meaningless. The baseline places its vertices on the
// CPU, so an edge pixel may fall the other way. where names the view in the
// message.
void ExitUnlessRawFrameMatches(BenchScene& scene, CRawSceneRenderer& raw, const std::string& where);

// The calling thread's processor time: the layers above OpenGL and the
// driver's vertex work run there, while the rasteriser's threads add the
// machine's load to the frame's wall time.
double ThreadMilliseconds();
