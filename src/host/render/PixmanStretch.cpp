/*
 * Chooses between two ways of resampling a picture into a target and carries out one of them.
 * StretchOrTurnPicture is the entry: it sends unturned pictures that do not shrink below half to
 * pixman, and the rest to TransformPicture. Both write into pixels that the caller owns.
 */
#include "host/render/PixmanStretch.h"

#include <pixman.h>

#include "host/render/Resample.h"

namespace residue {

bool StretchesThroughPixman(int sourceWidth, int sourceHeight, int width, int height, double radians) {
    // Each side is tested by itself: 100 pixels drawn at 50 pass, at 49 they do not, since 98 is
    // less than 100.
    return radians == 0.0 && width * 2 >= sourceWidth && height * 2 >= sourceHeight;
}

void StretchWithPixman(const PixelSource& source, const PixelView& target, bool flip) {
    if (!source.pixels || source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
    // pixman reads the source through a non-const pointer but never writes it.
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width, source.height,
                                                    const_cast<std::uint32_t*>(source.pixels), source.pitch * 4);
    // Pitches are counted in pixels here, while pixman wants bytes.
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, target.width, target.height, target.pixels,
                                                  target.pitch * 4);
    if (from && to) {
        // A target pixel's centre maps to the source point whose neighbours
        // are mixed: x' = x * sw / w, and y' = y * sh / h (or sh - that, mirrored).
        const double scaleX = static_cast<double>(source.width) / target.width;
        const double scaleY = static_cast<double>(source.height) / target.height;
        pixman_transform_t transform;
        pixman_transform_init_identity(&transform);
        transform.matrix[0][0] = pixman_double_to_fixed(scaleX);
        transform.matrix[1][1] = pixman_double_to_fixed(flip ? -scaleY : scaleY);
        // Mirrored rows count back from the bottom: with 10 rows drawn at 10, the centre of the
        // first, 0.5, reads source position 9.5.
        transform.matrix[1][2] = flip ? pixman_int_to_fixed(source.height) : 0;
        pixman_image_set_transform(from, &transform);
        pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        // Near the border the filter reaches past the source; repeating the edge pixels keeps
        // transparency from bleeding in.
        pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, target.width, target.height);
    }
    if (from) pixman_image_unref(from);
    if (to) pixman_image_unref(to);
}

void StretchOrTurnPicture(const PixelSource& source, int width, int height, double radians, bool flip,
                          const PixelView& target) {
    // StretchWithPixman scales to the target's own size, so it fits only when that equals the size
    // asked for.
    if (StretchesThroughPixman(source.width, source.height, width, height, radians) && target.width == width &&
        target.height == height)
        StretchWithPixman(source, target, flip);
    else
        TransformPicture(source, width, height, radians, flip, target);
}

}  // namespace residue
