#pragma once

#include <string>

class LibraryOutput;

inline constexpr const char* kStarterMusicFile = "Music/Garden.mid";

// A short tune of our own as a Standard MIDI File: a melody over a bass line,
// 32 beats at 100 beats a minute (19.2 s).
std::string MakeStarterMusic();

// The tune in the "Music" folder, where designs pick their background music.
void WriteMusic(LibraryOutput& output);
