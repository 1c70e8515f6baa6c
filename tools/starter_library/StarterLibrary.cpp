/*
 * Writes the whole starter library into one output in a fixed order. Runtime errors from the first
 * four steps become a failure on the output, while the later steps still run; some of them return
 * early once the output has failed.
 */
#include "StarterLibrary.h"

#include <stdexcept>

#include "Catalogue.h"
#include "FixedFiles.h"
#include "Furniture.h"
#include "LibraryOutput.h"
#include "Manifest.h"
#include "Music.h"
#include "Pictures.h"
#include "ProceduralTextures.h"
#include "SampleDesigns.h"
#include "TitleFrames.h"

void WriteStarterLibrary(LibraryOutput& output) {
    try {
        WriteFixedFiles(output);
        WriteTextures(output);
        WritePictures(output);
        WriteFurniture(output);
    } catch (const std::runtime_error& error) {
        output.Fail(error.what());
    }
    WriteCatalogue(output);
    WriteSampleDesigns(output);
    WriteTitleFrames(output);
    WriteMusic(output);
    WriteManifest(output);
}
