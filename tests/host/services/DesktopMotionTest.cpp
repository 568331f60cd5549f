// The desktop's wish for less motion, read through GSettings from GNOME's
// interface settings: here on GLib's in-memory backend, set as a desktop
// would set it.

#include "host/services/DesktopMotion.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

namespace residue::testing {
namespace {

TEST(DesktopMotion, FollowsTheDesktopsAnimationsSwitch) {
    // The backend is chosen at the first use of GSettings in the process.
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE) : nullptr;
    if (!schema) {
        EXPECT_EQ(DesktopReducesMotion(), std::nullopt);
        GTEST_SKIP() << "the desktop's interface settings are not installed (gsettings-desktop-schemas)";
    }
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    ASSERT_TRUE(g_settings_set_boolean(settings, "enable-animations", FALSE));
    EXPECT_EQ(DesktopReducesMotion(), std::optional<bool>(true));
    ASSERT_TRUE(g_settings_set_boolean(settings, "enable-animations", TRUE));
    EXPECT_EQ(DesktopReducesMotion(), std::optional<bool>(false));
    g_object_unref(settings);
    g_settings_schema_unref(schema);
}

}  // namespace
}  // namespace residue::testing
