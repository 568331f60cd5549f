// PNG pictures come in as premultiplied ARGB32 whatever their own colour
// type; a missing or broken file is an error, never a picture.

#include "host/render/PngReader.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "host/render/CairoPixels.h"
#include "host/render/PngWriter.h"

namespace residue::test {
namespace {

TEST(PngReader, OpaqueAndTranslucentPicturesComePremultipliedInOneFormat) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::uint32_t written, read;
    };
    const Case cases[] = {
        {"opaque.png", 0xFF204080u, 0xFF204080u},      // written without alpha (RGB)
        {"half.png", 0x80FF8000u, 0x80804000u},        // straight in the file, premultiplied here
        {"clear.png", 0x00FFFFFFu, 0x00000000u},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels(6 * 4, c.written);
        const std::string file = folder.path() + "/" + c.name;
        const Result<> written = WritePng({pixels.data(), 6, 4, 6}, file);
        ASSERT_TRUE(written) << written.error();
        const Result<CairoSurface> read = ReadPng(file);
        ASSERT_TRUE(read) << c.name << ": " << read.error();
        EXPECT_EQ(cairo_image_surface_get_format(read->get()), CAIRO_FORMAT_ARGB32) << c.name;
        const PixelSource p = ReadPixels(read->get());
        ASSERT_EQ(p.width, 6);
        ASSERT_EQ(p.height, 4);
        EXPECT_EQ(p.Row(3)[5], c.read) << c.name << std::hex << " read " << p.Row(3)[5];
    }
}

TEST(PngReader, MissingAndBrokenFilesAreErrors) {
    TempFolder folder;
    std::ofstream(folder.path() + "/broken.png") << "\x89PNG not really";
    for (const char* name : {"missing.png", "broken.png"}) {
        const Result<CairoSurface> read = ReadPng(folder.path() + "/" + name);
        ASSERT_FALSE(read) << name;
        EXPECT_FALSE(read.error().empty()) << name;
    }
}

}  // namespace
}  // namespace residue::test
