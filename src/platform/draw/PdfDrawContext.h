#pragma once

#include <string>

#include "platform/draw/PrinterDrawContext.h"

namespace draw {

// Prints into a PDF file: the pages of printing and of vector export.
class PdfDrawContext : public PrinterDrawContext {
public:
    PdfDrawContext(const std::string& path, double widthPoints, double heightPoints,
                   int32_t dpi = 600);

    // False once anything failed, such as a file that cannot be created.
    bool Ok() const;
    // Ends the current page and starts the next.
    void EndPage();
    // Ends the last page and writes the file out; no drawing after this.
    bool Close();
};

}  // namespace draw
