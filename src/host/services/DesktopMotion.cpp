#include "host/services/DesktopMotion.h"

#include <gio/gio.h>

namespace residue {

namespace {
constexpr const char* kSchema = "org.gnome.desktop.interface";
constexpr const char* kKey = "enable-animations";
}  // namespace

std::optional<bool> DesktopReducesMotion() {
    // Looked up first: GSettings aborts the process on a schema it does not know.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return std::nullopt;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema) return std::nullopt;
    std::optional<bool> reduces;
    if (g_settings_schema_has_key(schema, kKey)) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        reduces = !g_settings_get_boolean(settings, kKey);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return reduces;
}

}  // namespace residue
