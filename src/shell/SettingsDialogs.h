#pragma once

// The real dialogs behind the location-point, mirror-tolerance,
// import-height, object-kind and output-settings requests.
void InstallSettingsDialogs();
void RemoveSettingsDialogs();
