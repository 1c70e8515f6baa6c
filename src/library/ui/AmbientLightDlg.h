#pragma once

// "設定環境光源" behind the CAmbientLightPage request: the 3D view's
// ambient-light command runs through it.
void InstallAmbientLightDialog();
void RemoveAmbientLightDialog();
