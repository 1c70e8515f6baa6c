#pragma once

// The real dialogs behind the location-point, mirror-tolerance,
// import-height, object-kind, output-settings and image output size
// requests.
void InstallSettingsDialogs();
void RemoveSettingsDialogs();
