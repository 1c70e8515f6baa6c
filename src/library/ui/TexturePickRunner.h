#pragma once

// The texture browser in pick mode behind TexturePickRequest: the materials
// page's "變更" runs through it.
void InstallTexturePickRunner();
void RemoveTexturePickRunner();
