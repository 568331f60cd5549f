#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace residue::sounds {

// A 16-bit mono PCM WAV file's bytes for samples in -1..1 (clamped).
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

// Writes the bytes, replacing the file; throws std::runtime_error on failure.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace residue::sounds
