#pragma once

// The photo browser in replace mode behind PhotoReplaceRequest: the
// materials page's "變更" on a photo runs through it.
void InstallPhotoReplaceRunner();
void RemovePhotoReplaceRunner();
