#include "host/render/PngWriter.h"

#include "host/services/AtomicFile.h"

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace residue {
namespace {

// The compressed picture goes out in IDAT chunks of at most this many bytes,
// so that writing a picture never needs more memory than a few rows and one
// chunk, however large the picture.
constexpr std::size_t kChunkBytes = 64 * 1024;

void PutBig32(unsigned char* out, std::uint32_t v) {
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(AtomicFileWriter& file, const char type[4], const unsigned char* data, std::size_t size) {
    unsigned char word[4];
    PutBig32(word, static_cast<std::uint32_t>(size));
    file.Write(word, 4);
    file.Write(type, 4);
    if (size > 0) file.Write(data, size);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    PutBig32(word, static_cast<std::uint32_t>(crc));
    file.Write(word, 4);
}

bool Opaque(const PixelView& pixels) {
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
            if ((row[x] >> 24) != 0xFFu) return false;
    }
    return true;
}

struct DeflateEnd {
    void operator()(z_stream* stream) const { deflateEnd(stream); }
};

}  // namespace

Result<> WritePng(const PixelView& pixels, const std::string& path) {
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) {
        return Failure("there is no picture to write");
    }
    const bool opaque = Opaque(pixels);
    const int channels = opaque ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(channels);

    z_stream stream{};
    // Runs only: as fast as the fastest level, and smaller for flat colours and the row filter.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        return Failure("the picture could not be compressed");
    }
    const std::unique_ptr<z_stream, DeflateEnd> streamEnd(&stream);

    // Through a temporary file and a rename: a full disk leaves no cut-off picture.
    AtomicFileWriter file(path);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.Write(kSignature, sizeof kSignature);
    unsigned char header[13];
    PutBig32(header, static_cast<std::uint32_t>(pixels.width));
    PutBig32(header + 4, static_cast<std::uint32_t>(pixels.height));
    header[8] = 8;                             // bits per channel
    header[9] = opaque ? 2 : 6;                // truecolour, with alpha when not opaque
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filtering, no interlace
    PutChunk(file, "IHDR", header, sizeof header);

    // Each row in PNG byte order after its filter byte ("up": the difference
    // to the row above), compressed as it is made.
    std::vector<unsigned char> previous(rowBytes, 0), current(rowBytes), filtered(rowBytes + 1);
    std::vector<unsigned char> packed(kChunkBytes);
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    // Runs deflate over the input given, sending out every full chunk; with
    // Z_FINISH until the stream ends, sending the rest.
    const auto pump = [&](int flush) {
        for (;;) {
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) return false;
            const bool full = stream.avail_out == 0;
            const std::size_t made = packed.size() - stream.avail_out;
            const bool ended = flush == Z_FINISH && result == Z_STREAM_END;
            if (made > 0 && (full || ended)) {
                PutChunk(file, "IDAT", packed.data(), made);
                stream.next_out = packed.data();
                stream.avail_out = static_cast<uInt>(packed.size());
            }
            if (ended) return true;
            if (flush != Z_FINISH && stream.avail_in == 0 && !full) return true;
        }
    };
    bool compressed = true;
    for (int y = 0; y < pixels.height && compressed; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        unsigned char* c = current.data();
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t p = row[x];
            *c++ = static_cast<unsigned char>(p >> 16);
            *c++ = static_cast<unsigned char>(p >> 8);
            *c++ = static_cast<unsigned char>(p);
            if (!opaque) *c++ = static_cast<unsigned char>(p >> 24);
        }
        filtered[0] = 2;  // up
        for (std::size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<unsigned char>(current[i] - previous[i]);
        previous.swap(current);
        stream.next_in = filtered.data();
        stream.avail_in = static_cast<uInt>(filtered.size());
        compressed = pump(Z_NO_FLUSH);
    }
    compressed = compressed && pump(Z_FINISH);
    if (!compressed) {
        return Failure("the picture could not be compressed");  // the writer removes its temporary file
    }
    PutChunk(file, "IEND", nullptr, 0);
    return file.Commit();
}

}  // namespace residue
