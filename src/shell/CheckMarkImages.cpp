#include "shell/CheckMarkImages.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string_view>

namespace {

// The theme's own rules with only their bitmap half kept.
constexpr char kBitmapMarks[] = R"css(
check:checked {
  -gtk-icon-source: -gtk-recolor(url("resource:///org/gtk/libgtk/theme/Adwaita/assets/check-symbolic.symbolic.png"));
}
check:indeterminate, radio:indeterminate {
  -gtk-icon-source: -gtk-recolor(url("resource:///org/gtk/libgtk/theme/Adwaita/assets/dash-symbolic.symbolic.png"));
}
radio:checked {
  -gtk-icon-source: -gtk-recolor(url("resource:///org/gtk/libgtk/theme/Adwaita/assets/bullet-symbolic.symbolic.png"));
}
)css";

// The theme the toolkit draws with: GTK_THEME before the settings, its
// variant after a colon.
bool DefaultThemeInUse(GtkSettings* settings) {
    std::string_view name;
    gchar* setting = nullptr;
    if (const char* forced = std::getenv("GTK_THEME"); forced != nullptr && *forced != '\0') {
        name = forced;
        name = name.substr(0, name.find(':'));
    } else {
        g_object_get(settings, "gtk-theme-name", &setting, nullptr);
        name = setting != nullptr ? setting : "";
    }
    const bool adwaita = name == "Adwaita";
    g_free(setting);
    return adwaita;
}

}  // namespace

void DrawCheckMarksFromBitmaps() {
    GtkSettings* settings = gtk_settings_get_default();
    GdkScreen* screen = gdk_screen_get_default();
    if (settings == nullptr || screen == nullptr || !DefaultThemeInUse(settings)) {
        return;
    }
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, kBitmapMarks, -1, nullptr)) {
        // The toolkit adds the theme at the settings' priority; the user's
        // own style sheet still comes above.
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_SETTINGS + 1);
    }
    g_object_unref(provider);
}
