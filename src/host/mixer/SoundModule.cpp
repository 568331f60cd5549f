// The sound module, residue-sound.so: the one part of the program that links
// SDL_mixer. The program loads it when it opens the sound device.

#include "host/services/MixerModule.h"

extern "C" __attribute__((visibility("default"))) const residue::MixerFunctions* residue_mixer_functions() {
    static const residue::MixerFunctions functions{
        sizeof(residue::MixerFunctions), &Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_LoadWAV,
        &Mix_FreeChunk, &Mix_HaltChannel, &Mix_Volume, &Mix_PlayChannel, &Mix_Playing};
    return &functions;
}
