#pragma once

// The colour dialog every colour choice of the editing layers runs through:
// the toolkit's own, starting on no colour.
void InstallColourDialog();
void RemoveColourDialog();
