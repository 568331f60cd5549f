#pragma once

// The part of SDL_mixer the sound system calls, as a table of functions. The
// program itself does not link SDL_mixer: the sound module does (made from
// src/host/mixer), and the thread that opens the sound device loads it, so
// neither SDL_mixer nor the many decoders it brings in cost anything before
// the first frame.

#include <SDL_mixer.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "host/Result.h"

namespace residue {

struct MixerFunctions {
    // Tells a module made from another version of this table apart.
    std::size_t size = sizeof(MixerFunctions);
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
};

// The function the module exports; it returns the module's table.
inline constexpr const char* kMixerModuleEntry = "residue_mixer_functions";
using MixerModuleEntry = const MixerFunctions* (*)();

// The file name of the module.
inline constexpr const char* kMixerModuleFile = "residue-sound.so";

// Loads the module (it then stays loaded) and returns its table, or why it
// cannot be loaded or is of another version. FindSoundModule (AssetFolder.h)
// says where the program's module is.
Result<const MixerFunctions*> LoadMixerModule(const std::filesystem::path& module);

}  // namespace residue
