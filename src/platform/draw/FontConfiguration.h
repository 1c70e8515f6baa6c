#pragma once

#include <fontconfig/fontconfig.h>

namespace draw {

struct Font;

// Makes the program's fontconfig configuration (fonts/velmora-fonts.conf in
// the resource folder) the process's current one, so that the Windows face
// names of designs and of the program resolve to the same installed fonts on
// every machine. Only the first call loads it; the program calls it before
// GTK starts so that dialogs resolve faces the same way as the plan. Returns
// false, after saying why on stderr, when the file could not be loaded and
// the machine's own configuration stays in use.
bool UseProgramFontConfiguration();

// A new fontconfig request for the faces of a font: its face name, weight
// (0 is regular) and slant, through the program's face mapping. The caller
// destroys it.
FcPattern* FaceRequest(const Font& font);

}  // namespace draw
