/*
 * Checks that the drawing setting accepts only its exact lower-case names, and that software
 * OpenGL is recognised by the renderer's name.
 */
#include "host/runtime/WindowDrawingChoice.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

TEST(WindowDrawingChoice, NamesOfTheSetting) {
    EXPECT_EQ(ParseWindowDrawing(""), WindowDrawing::Automatic);
    EXPECT_EQ(ParseWindowDrawing("auto"), WindowDrawing::Automatic);
    EXPECT_EQ(ParseWindowDrawing("software"), WindowDrawing::Software);
    EXPECT_EQ(ParseWindowDrawing("renderer"), WindowDrawing::Renderer);
    EXPECT_EQ(ParseWindowDrawing("gpu"), std::nullopt);
    EXPECT_EQ(ParseWindowDrawing("Software"), std::nullopt);
}

TEST(WindowDrawingChoice, SoftwareOpenGlIsToldFromAGraphicsProcessor) {
    // Case does not matter here, as LLVMPIPE shows. LLVM alone must not count as software: the AMD
    // name below contains it too, so the match needs more, such as llvmpipe.
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "Gallium 0.4 on softpipe", "Mesa X11 (swrast)",
                                 "Software Rasterizer", "LLVMPIPE"})
        EXPECT_TRUE(IsSoftwareOpenGl(software)) << software;
    for (const char* hardware : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6)",
                                 "NVIDIA GeForce GTX 1060/PCIe/SSE2", "Mali-G78"})
        EXPECT_FALSE(IsSoftwareOpenGl(hardware)) << hardware;
}

}  // namespace
}  // namespace residue
