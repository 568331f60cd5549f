/*
 * Loads the sound module and hands out its function table only after a size check, which turns
 * away a module whose table differs in length.
 */
#include "host/services/MixerModule.h"

#include <dlfcn.h>


namespace residue {

Result<const MixerFunctions*> LoadMixerModule(const std::filesystem::path& module) {
    // RTLD_NOW makes an unresolved symbol fail here, not at the first call.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return Failure(why ? why : "it cannot be loaded");
    }
    const auto entry = reinterpret_cast<MixerModuleEntry>(dlsym(handle, kMixerModuleEntry));
    const MixerFunctions* functions = entry ? entry() : nullptr;
    if (!functions || functions->size != sizeof(MixerFunctions))
        return Failure(module.string() + " is not this version's sound module");
    // Kept loaded: decoded clips and the open device belong to it.
    return functions;
}

}  // namespace residue
