#pragma once

// The real dialogs behind the location-point, mirror-tolerance,
// import-height, object-kind, output-settings, output-size and 3D window
// size requests.
void InstallSettingsDialogs();
void RemoveSettingsDialogs();
