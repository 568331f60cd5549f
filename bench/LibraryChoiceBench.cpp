// Where the renderer uses a library and where its own code, each choice
// timed both ways in this one process, alternating, median of many rounds,
// with the ratio (own / library: above 1, the library is quicker) and how
// far apart the two results are:
//   - stretching a structure drawing unturned: pixman against the own resampler;
//   - turning it by 8 degrees, and shrinking it to a fifth: the same two;
//   - decoding a PNG picture: cairo's loader against libpng into straight
//     ARGB with the premultiply by hand that the renderer did before;
//   - writing a screenshot: the own PNG writer against libpng at the same settings.
//
//   build/bench/residue_bench_library [ROUNDS]

#include <png.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/render/Blend.h"
#include "host/render/CairoPixels.h"
#include "host/render/PixmanStretch.h"
#include "host/render/PngReader.h"
#include "host/render/PngWriter.h"
#include "host/render/Resample.h"

namespace residue {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The two ways timed in turns, `rounds` times each; prints one line, with
// how far apart their last results are.
void Compare(const char* what, int rounds, const std::function<void()>& own, const std::function<void()>& library,
             const std::function<std::string()>& difference) {
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        a.push_back(Seconds(own));
        b.push_back(Seconds(library));
    }
    const double ownMs = Median(a) * 1000.0, libraryMs = Median(b) * 1000.0;
    std::printf("%-44s own %8.3f ms  library %8.3f ms  own/library %5.2f  %s\n", what, ownMs, libraryMs,
                ownMs / libraryMs, difference().c_str());
}

int MaxDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    return a.size() == b.size() ? most : 256;
}

std::string Apart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    const int most = MaxDifference(a, b);
    return most == 0 ? "identical" : "at most " + std::to_string(most) + "/255 apart";
}

// pixman's bilinear filter through any transform, as the library would turn a picture.
void PixmanTransform(const PixelSource& source, const PixelView& target, double radians, int width, int height) {
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width, source.height,
                                                    const_cast<std::uint32_t*>(source.pixels), source.pitch * 4);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, target.width, target.height, target.pixels, target.pitch * 4);
    // Target centre to source centre, turned back and scaled.
    const double c = std::cos(radians), s = std::sin(radians);
    const double sx = static_cast<double>(source.width) / width, sy = static_cast<double>(source.height) / height;
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(c * sx);
    t.matrix[0][1] = pixman_double_to_fixed(s * sx);
    t.matrix[1][0] = pixman_double_to_fixed(-s * sy);
    t.matrix[1][1] = pixman_double_to_fixed(c * sy);
    const double cx = target.width * 0.5, cy = target.height * 0.5;
    t.matrix[0][2] = pixman_double_to_fixed(source.width * 0.5 - (c * sx * cx + s * sx * cy));
    t.matrix[1][2] = pixman_double_to_fixed(source.height * 0.5 - (-s * sy * cx + c * sy * cy));
    pixman_image_set_transform(from, &t);
    // A far shrink through pixman's averaging (a box filter over every source
    // pixel, as cairo asks for shrinks), as fair to the own halving.
    if (width * 2 < source.width || height * 2 < source.height) {
        int count = 0;
        pixman_fixed_t* params = pixman_filter_create_separable_convolution(
            &count, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
            PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
        pixman_image_set_filter(from, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
        std::free(params);
    } else {
        pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    pixman_image_set_repeat(from, radians == 0.0 ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, target.width, target.height);
    pixman_image_unref(from);
    pixman_image_unref(to);
}

void CompareResampling(const PixelSource& source, int rounds) {
    struct Case {
        const char* what;
        int width, height;
        double degrees;
    };
    const Case cases[] = {
        {"stretch 640x640 -> 480x480, unturned", 480, 480, 0.0},
        {"stretch 640x640 -> 700x700, unturned", 700, 700, 0.0},
        {"turn 8 degrees at 480x480", 480, 480, 8.0},
        {"shrink 640x640 -> 128x128 (far)", 128, 128, 0.0},
    };
    for (const Case& c : cases) {
        const double radians = c.degrees * kPi / 180.0;
        int boxW = c.width, boxH = c.height;
        if (c.degrees != 0.0) {
            boxW = static_cast<int>(std::ceil(std::abs(std::cos(radians)) * c.width + std::abs(std::sin(radians)) * c.height)) + 2;
            boxH = static_cast<int>(std::ceil(std::abs(std::sin(radians)) * c.width + std::abs(std::cos(radians)) * c.height)) + 2;
        }
        std::vector<std::uint32_t> own(static_cast<std::size_t>(boxW) * boxH), library(own.size());
        const PixelView ownView{own.data(), boxW, boxH, boxW}, libraryView{library.data(), boxW, boxH, boxW};
        Compare(c.what, rounds, [&] { TransformPicture(source, c.width, c.height, radians, false, ownView); },
                [&] {
                    if (StretchesThroughPixman(source.width, source.height, c.width, c.height, radians))
                        StretchWithPixman(source, libraryView, false);
                    else PixmanTransform(source, libraryView, radians, c.width, c.height);
                },
                [&] { return Apart(own, library); });
    }
}

// What the renderer did before cairo's loader: libpng's straight ARGB, premultiplied by hand.
std::vector<std::uint32_t> LibpngPremultiplied(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint32_t> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
    image.format = PNG_FORMAT_BGRA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    png_image_finish_read(&image, nullptr, pixels.data(), width * 4, nullptr);
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255u || a == 0u) {
            p = a == 255u ? p : 0u;
            continue;
        }
        auto pm = [&](int shift) { return Div255(((p >> shift) & 0xFFu) * a); };
        p = (a << 24) | (pm(16) << 16) | (pm(8) << 8) | pm(0);
    }
    return pixels;
}

std::vector<std::uint32_t> Copy(const PixelSource& s) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.width);
    return out;
}

void CompareDecoding(const std::string& path, int rounds) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> before = LibpngPremultiplied(path, w, h);
    const Result<CairoSurface> loaded = ReadPng(path);
    if (!loaded) {
        std::printf("decode: %s: %s\n", path.c_str(), loaded.error().c_str());
        return;
    }
    const std::string label = "decode " + path.substr(path.find_last_of('/') + 1) + " (" + std::to_string(w) + "x" +
                              std::to_string(h) + ")";
    Compare(label.c_str(), rounds, [&] { LibpngPremultiplied(path, w, h); }, [&] { (void)ReadPng(path); },
            [&] { return Apart(before, Copy(ReadPixels(loaded->get()))); });
}

// libpng writing what WritePng writes: the "up" filter, deflate of runs at level 1, no alpha when opaque.
bool LibpngWrite(const PixelView& pixels, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, 3);  // Z_RLE
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
    for (int y = 0; y < pixels.height; ++y) png_write_row(png, reinterpret_cast<png_const_bytep>(pixels.Row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

void CompareWriting(int rounds) {
    // A screenshot-like picture: flat colour with soft gradients and hard shapes.
    const int w = 1080, h = 1920;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool shape = ((x / 120) + (y / 160)) % 5 == 0;
            const std::uint32_t g = static_cast<std::uint32_t>(40 + y * 60 / h);
            pixels[static_cast<std::size_t>(y) * w + x] = shape ? 0xFFF0F0F0u : 0xFF000000u | (10u << 16) | (g << 8) | 90u;
        }
    const PixelView view{pixels.data(), w, h, w};
    const char* folder = std::getenv("TMPDIR");
    const std::string base = std::string(folder ? folder : "/tmp") + "/residue-bench-library-";
    Compare("write a 1080x1920 screenshot", rounds, [&] { (void)WritePng(view, base + "own.png"); },
            [&] { LibpngWrite(view, base + "libpng.png"); },
            [] { return std::string("same pixels, same settings"); });
    std::remove((base + "own.png").c_str());
    std::remove((base + "libpng.png").c_str());
}

}  // namespace
}  // namespace residue

int main(int argc, char** argv) {
    using namespace residue;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    const std::string assets = RESIDUE_BUILT_ASSETS;
    const std::string drawing = assets + "/structures/Trp.png";
    const Result<CairoSurface> read = ReadPng(drawing);
    if (!read) {
        std::fprintf(stderr, "residue_bench_library: %s: %s\n", drawing.c_str(), read.error().c_str());
        return 1;
    }
    const CairoSurface& structure = *read;
    std::printf("median of %d rounds each, the two ways in turns\n", rounds);
    CompareResampling(ReadPixels(structure.get()), rounds);
    CompareDecoding(drawing, rounds);
    CompareDecoding(assets + "/appicon/residue-256.png", rounds);
    CompareWriting(std::max(3, rounds / 4));
    return 0;
}
