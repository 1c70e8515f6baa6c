// Pages through the desktop's own printer: the toolkit's print path writes
// them with its print-to-file printer, and an independent reader finds
// every mark where the page put it, in either orientation.

#include <glib/gi18n.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/DibImage.h"
#include "foundation/PrintService.h"
#include "output/ImagePrinting.h"
#include "platform/draw/Brush.h"
#include "platform/draw/DrawContext.h"
#include "shell/printing/PrintDialogs.h"
#include "shell/printing/ProgramPrintData.h"
#include "support/GuiEventLoop.h"
#include "support/PdfReadBack.h"
#include "support/SolidBmp.h"
#include "support/TempFolder.h"

namespace {

constexpr int kRenderDpi = 100;

// Four squares, each 10 mm from two edges of the page.
class CCornerMarks : public IPrintout {
public:
    std::string GetTitle() const override { return "corner marks"; }
    int GetPageCount() const override { return 1; }
    bool PrintPage(draw::DrawContext& dc, int) override {
        width = dc.GetDeviceCaps(draw::HORZRES);
        height = dc.GetDeviceCaps(draw::VERTRES);
        dpi = dc.GetDeviceCaps(draw::LOGPIXELSY);
        const int inset = dpi * 100 / 254;
        const int side = dpi * 50 / 254;
        const draw::Brush black = draw::Brush::Solid(0);
        for (const int x : {inset, width - inset - side}) {
            for (const int y : {inset, height - inset - side}) {
                dc.FillRect({x, y, x + side, y + side}, black);
            }
        }
        return true;
    }

    int width = 0;
    int height = 0;
    int dpi = 0;
};

struct DarkBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

DarkBox DarkPixels(const GreyPage& page) {
    DarkBox box{page.width, page.height, -1, -1};
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (page.At(x, y) < 128) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// The program's printer becomes the toolkit's printer to a PDF file.
void PrintToFile(const std::filesystem::path& pdf, wxPrintOrientation orientation) {
    // Only the file printer: no print server is asked for its printers.
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    wxPrintData& data = ProgramPrintData();
    data.SetOrientation(orientation);
    data.SetPaperId(wxPAPER_A4);
    // The file printer's name is in the toolkit's language.
    data.SetPrinterName(wxString::FromUTF8(g_dgettext("gtk30", "Print to File")));
    data.ConvertToNative();
    auto* native = static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* settings = native->GetPrintConfig();
    gchar* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
}

// Presses Print in the toolkit's print dialog once it has chosen its
// printer, as the user would.
gboolean PressPrint(gpointer pressedFlag) {
    GList* windows = gtk_window_list_toplevels();
    bool pressed = false;
    for (GList* node = windows; node != nullptr && !pressed; node = node->next) {
        if (!GTK_IS_PRINT_UNIX_DIALOG(node->data)) {
            continue;
        }
        auto* dialog = GTK_PRINT_UNIX_DIALOG(node->data);
        if (gtk_print_unix_dialog_get_selected_printer(dialog) != nullptr) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
            pressed = true;
        }
    }
    g_list_free(windows);
    *static_cast<bool*>(pressedFlag) = pressed;
    return pressed ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// While it lives, the toolkit's print dialog is answered with Print.
class CDialogAnswer {
public:
    CDialogAnswer() : m_source(g_timeout_add(50, PressPrint, &m_pressed)) {}
    ~CDialogAnswer() {
        if (!m_pressed) {
            g_source_remove(m_source);
        }
        DrainEvents();
    }
    CDialogAnswer(const CDialogAnswer&) = delete;
    CDialogAnswer& operator=(const CDialogAnswer&) = delete;

private:
    bool m_pressed = false;
    guint m_source;
};

}  // namespace

TEST(DesktopPrinterTest, MarksLandWhereThePagePutThemInBothOrientations) {
    TempFolder folder;
    for (const wxPrintOrientation orientation : {wxPORTRAIT, wxLANDSCAPE}) {
        SCOPED_TRACE(orientation == wxPORTRAIT ? "portrait" : "landscape");
        const std::filesystem::path pdf = folder.Path() / "marks.pdf";
        PrintToFile(pdf, orientation);
        InstallPrintDialogs();
        CCornerMarks marks;
        {
            CDialogAnswer answer;
            ASSERT_EQ(RunPrintJob(marks), PrintOutcome::Printed);
        }
        RemovePrintDialogs();
        const GreyPage page = RenderPdfPage(pdf, 1, kRenderDpi);
        ASSERT_GT(page.width, 0);
        const DarkBox box = DarkPixels(page);
        const int inset = kRenderDpi * 100 / 254;
        const int tolerance = kRenderDpi * 10 / 254;
        EXPECT_NEAR(box.left, inset, tolerance);
        EXPECT_NEAR(box.top, inset, tolerance);
        EXPECT_NEAR(page.width - 1 - box.right, inset, tolerance);
        EXPECT_NEAR(page.height - 1 - box.bottom, inset, tolerance);
        std::filesystem::remove(pdf);
    }
}

// The 3D view's picture job: its footer ends at the page's right edge, the
// first thing a page shifted to the right loses.
TEST(DesktopPrinterTest, PicturePageKeepsItsWholeFooterInBothOrientations) {
    TempFolder folder;
    WriteSolidBmp(folder.Path() / "view.bmp", 64, 48);
    CDibImage image;
    ASSERT_TRUE(image.LoadFromFile((folder.Path() / "view.bmp").string()));
    for (const wxPrintOrientation orientation : {wxPORTRAIT, wxLANDSCAPE}) {
        SCOPED_TRACE(orientation == wxPORTRAIT ? "portrait" : "landscape");
        const std::filesystem::path pdf = folder.Path() / "view.pdf";
        PrintToFile(pdf, orientation);
        InstallPrintDialogs();
        CDialogAnswer answer;
        ASSERT_EQ(PrintImagePage("3D", "2026.12.12", image), PrintOutcome::Printed);
        RemovePrintDialogs();
        EXPECT_NE(PdfText(pdf).find("2026.12.12"), std::string::npos) << PdfText(pdf);
        std::filesystem::remove(pdf);
    }
}
