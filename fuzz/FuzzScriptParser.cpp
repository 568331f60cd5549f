// The headless script language on any bytes: a script parses or names its
// first bad line, and every command it accepts has bounded numbers.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/runtime/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace residue;
    const Result<std::vector<ScriptCommand>, ScriptError> script =
        ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script) {
        if (script.error().line < 1 || script.error().message.empty()) std::abort();
        return 0;
    }
    for (const ScriptCommand& command : *script) {
        if (!std::isfinite(command.x) || !std::isfinite(command.y) || !std::isfinite(command.seconds)) std::abort();
        if (command.seconds < 0.0f || command.seconds > 86400.0f) std::abort();
        if (command.op == ScriptOp::Frames && (command.count < 0 || command.count > 100000000)) std::abort();
    }
    return 0;
}
