#pragma once

// Templates of the scene file: { "use": "tile", "with": {...}, ...overrides }
// and { "repeat": "tile", "for": "code", "values": [...], ...overrides } stand
// for one or several objects made from a template with ${...} filled in.

#include <string>
#include <vector>

#include "host/scene/SceneJson.h"

namespace residue::scene_file {

// One object an entry stands for, with the templates it came from (innermost
// last), so that a template used inside itself is caught. A plain entry is
// read where it stands in the document, not copied: copying it would copy its
// whole subtree once for every level above it.
struct TemplateInstance {
    const Json* entry = nullptr;  // a plain entry of the document, or null
    Json made;                    // else the object made from a template
    std::vector<std::string> chain;

    const Json& json() const { return entry ? *entry : made; }
};

class TemplateExpander {
public:
    // `templates` is the file's "templates" object (checked by the caller).
    TemplateExpander(const Json& templates, Faults& faults) : templates_(templates), faults_(faults) {}

    // The objects that one entry of an object list stands for. A plain object
    // stands for itself (and must outlive the result); a `use` or `repeat`
    // whose template cannot be filled in stands for nothing (and its faults
    // are reported at `place`).
    std::vector<TemplateInstance> Expand(const Json& entry, const std::string& place,
                                         const std::vector<std::string>& chain) const;

private:
    bool Instantiate(const std::string& name, const Json& variables, const Json& overrides, const std::string& place,
                     const std::vector<std::string>& chain, std::vector<TemplateInstance>& out) const;

    const Json& templates_;
    Faults& faults_;
};

}  // namespace residue::scene_file
