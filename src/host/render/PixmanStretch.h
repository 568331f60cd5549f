#pragma once

// Stretching premultiplied ARGB pixels without turning them, through pixman
// (the library under cairo): its bilinear scaler is about three times quicker
// than the own resampler there. Turned pictures and pictures shrunk to less
// than half (which the own resampler averages by halves so that no source
// pixel is skipped) stay with the own resampler, quicker or better there;
// bench/residue_bench_resample measures the three cases.

#include "host/render/Blend.h"
#include "host/render/PixelView.h"

namespace residue {

// Whether a picture of sourceWidth x sourceHeight drawn at width x height and
// turned by `radians` is stretched by pixman.
bool StretchesThroughPixman(int sourceWidth, int sourceHeight, int width, int height, double radians);

// `source` stretched bilinearly over the whole of `target`, mirrored top to
// bottom when `flip`; the edge pixels go on beyond the edges, as the own
// resampler does for unturned pictures.
void StretchWithPixman(const PixelSource& source, const PixelView& target, bool flip);

// The way every picture is stretched and turned: pixman where it
// StretchesThroughPixman, TransformPicture (Resample.h) otherwise.
void StretchOrTurnPicture(const PixelSource& source, int width, int height, double radians, bool flip,
                          const PixelView& target);

}  // namespace residue
