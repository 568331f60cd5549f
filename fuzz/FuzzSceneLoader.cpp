// The scene loader on any bytes: it reports faults and never crashes, and a
// scene it accepts keeps within the limits that make it drawable.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/scene/SceneLoader.h"

namespace {

bool Sane(float value) { return std::isfinite(value) && std::abs(value) <= 1.0e7f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace residue;
    Scene scene;
    const SceneLoadResult result = LoadSceneFromString(std::string_view(reinterpret_cast<const char*>(data), size), scene);
    if (!result.ok) {
        if (result.errors.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const SceneObject& object : scene.objects()) {
        const Vec2 size2 = object.rectSize();
        const Vec3 position = object.localPosition();
        if (!Sane(size2.x) || !Sane(size2.y) || !Sane(position.x) || !Sane(position.y)) std::abort();
        if (const TextLabel* label = object.text()) {
            if (!(label->fontSizeMin() >= 0.0f && label->fontSizeMax() <= 1000.0f && label->fontSize() <= 1000.0f))
                std::abort();
            if (label->text().size() > 65536) std::abort();
        }
    }
    return 0;
}
