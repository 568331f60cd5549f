/*
 * Loads the sound module and hands out its function table only after the size check.
 */
#include "host/services/MixerModule.h"

#include <dlfcn.h>


namespace residue {

const MixerFunctions* LoadMixerModule(const std::filesystem::path& module, std::string& error) {
    // RTLD_NOW resolves the module's functions here, so a missing one fails the load instead of a
    // later call.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "it cannot be loaded";
        return nullptr;
    }
    const auto entry = reinterpret_cast<MixerModuleEntry>(dlsym(handle, kMixerModuleEntry));
    const MixerFunctions* functions = entry ? entry() : nullptr;
    if (!functions || functions->size != sizeof(MixerFunctions)) {
        error = module.string() + " is not this version's sound module";
        return nullptr;
    }
    // Kept loaded: decoded clips and the open device belong to it.
    return functions;
}

}  // namespace residue
