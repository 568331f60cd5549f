// The PNG writer: pictures read back pixel for pixel, with and without alpha,
// also when the compressed data spans many chunks; a file that cannot be
// made is reported.

#include "host/render/PngWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "PngFile.h"
#include "RenderTestSupport.h"

namespace residue::test {
namespace {

// A picture of noise, which deflate cannot shrink much, so that the written
// data is many times larger than one chunk.
std::vector<std::uint32_t> Noise(int width, int height, bool opaque) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint32_t state = 2463534242u;
    for (std::uint32_t& p : pixels) {
        // A xorshift generator: the state must not start at 0, as it would stay 0 for good. The
        // constant start gives the same noise on each run.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        p = opaque ? (state | 0xFF000000u) : state;
    }
    return pixels;
}

// Walks the file chunk by chunk: 4 bytes of length, 4 of type, the data, 4 of checksum. The walk
// starts after the 8-byte signature; the header chunk holds 13 bytes, so the next one starts at 8
// + 12 + 13 = 33. Checksums are not verified.
int CountChunks(const std::string& file, const std::string& type) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    int count = 0;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        // The length is stored high byte first. Each shifted byte is widened before the shift, so
        // a large top byte cannot overflow an int.
        const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                                   (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 8)) == type)
            ++count;
        at += 12 + length;
    }
    return count;
}

// The parameter says whether the noise is opaque.
class PngWriterCase : public ::testing::TestWithParam<bool> {};

TEST_P(PngWriterCase, ReadsBackPixelForPixel) {
    const bool opaque = GetParam();
    const int width = 301, height = 257;
    std::vector<std::uint32_t> pixels = Noise(width, height, opaque);
    TempFolder folder;
    const std::string file = folder.path() + "/noise.png";
    const Result<> written = WritePng({pixels.data(), width, height, width}, file);
    ASSERT_TRUE(written) << written.error();
    // 301 x 257 pixels come to 232071 bytes even at three a pixel, and noise hardly shrinks, so
    // the data must be split over several chunks.
    EXPECT_GT(CountChunks(file, "IDAT"), 2);
    EXPECT_EQ(CountChunks(file, "IEND"), 1);

    // A wholly opaque picture is written without an alpha channel.
    EXPECT_EQ(PngHasAlpha(file), !opaque);
    SDL_Surface* argb = LoadPngFile(file);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, width);
    ASSERT_EQ(argb->h, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 y * argb->pitch);
        // Pixels are compared straight, so the colour bytes must survive even where alpha is 0.
        // Mismatches are counted, giving one failure and not one per pixel.
        for (int x = 0; x < width; ++x) wrong += row[x] != pixels[static_cast<std::size_t>(y * width + x)];
    }
    SDL_FreeSurface(argb);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Alpha, PngWriterCase, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // The names appear in the test list in place of the indices 0 and 1.
                             return std::string(param.param ? "Opaque" : "Translucent");
                         });

// WritePng does not create missing folders, unlike PngScreenCapture's Save; it must return an
// error with a message.
TEST(PngWriter, AFileThatCannotBeMadeIsReported) {
    std::vector<std::uint32_t> pixels = Noise(64, 64, true);
    TempFolder folder;
    const Result<> written = WritePng({pixels.data(), 64, 64, 64}, folder.path() + "/no/such/folder/shot.png");
    ASSERT_FALSE(written);
    EXPECT_FALSE(written.error().empty());
}

}  // namespace
}  // namespace residue::test
