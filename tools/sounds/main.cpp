// Synthesises the app's sound effects as WAV files.
//   residue_sounds --out DIR
#include "SoundClips.h"
#include "SoundSynth.h"
#include "WavWriter.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

// Returns 2 for wrong arguments, 1 when rendering or writing throws, and 0 on success.
int main(int argc, char** argv) {
    using namespace residue::sounds;
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::cerr << "usage: residue_sounds --out DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[2];
        // Creates missing parent directories too and accepts a directory that already exists.
        std::filesystem::create_directories(dir);
        for (const ClipSpec& clip : AppClips()) {
            // Clips are written one at a time, so a failure leaves the earlier files in place.
            WriteFile(dir / (std::string(clip.name) + ".wav"), EncodeWav(RenderClip(clip), kSampleRate));
        }
    } catch (const std::exception& error) {
        std::cerr << "residue_sounds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
