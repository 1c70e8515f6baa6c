#pragma once

// The real dialogs behind the location-point, mirror-tolerance,
// import-height, object-kind, output-settings, output-size, 3D window size
// and image output size requests.
void InstallSettingsDialogs();
void RemoveSettingsDialogs();
