#include "host/render/PngWriter.h"

#include "host/services/AtomicFile.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace residue {
namespace {

void PutBig32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t size) {
    PutBig32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    PutBig32(out, static_cast<std::uint32_t>(crc));
}

bool Opaque(const PixelView& pixels) {
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
            if ((row[x] >> 24) != 0xFFu) return false;
    }
    return true;
}

}  // namespace

bool WritePng(const PixelView& pixels, const std::string& path, std::string& error) {
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) {
        error = "there is no picture to write";
        return false;
    }
    const bool opaque = Opaque(pixels);
    const int channels = opaque ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(channels);

    // Rows in PNG byte order, each after its filter byte ("up": the difference to the row above).
    std::vector<unsigned char> raw((rowBytes + 1) * static_cast<std::size_t>(pixels.height));
    std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        unsigned char* c = current.data();
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t p = row[x];
            *c++ = static_cast<unsigned char>(p >> 16);
            *c++ = static_cast<unsigned char>(p >> 8);
            *c++ = static_cast<unsigned char>(p);
            if (!opaque) *c++ = static_cast<unsigned char>(p >> 24);
        }
        unsigned char* out = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        out[0] = 2;  // up
        for (std::size_t i = 0; i < rowBytes; ++i) out[i + 1] = static_cast<unsigned char>(current[i] - previous[i]);
        previous.swap(current);
    }

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
        error = "the picture could not be compressed";
        return false;
    }

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(file.size() + packedSize + 64);
    std::vector<unsigned char> header;
    PutBig32(header, static_cast<std::uint32_t>(pixels.width));
    PutBig32(header, static_cast<std::uint32_t>(pixels.height));
    header.push_back(8);                   // bits per channel
    header.push_back(opaque ? 2 : 6);      // truecolour, with alpha when not opaque
    header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filtering, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);

    // Through a temporary file and a rename: a full disk leaves no cut-off picture.
    if (std::string failure = WriteFileAtomically(path, file.data(), file.size()); !failure.empty()) {
        error = std::move(failure);
        return false;
    }
    return true;
}

}  // namespace residue
