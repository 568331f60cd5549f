#pragma once

// The sprites that a label's <sprite=N> tags show, by icon set name: entry N
// of the label's set is the name of a sprite of the scene.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace residue {

using IconSets = std::map<std::string, std::vector<std::string>, std::less<>>;

}  // namespace residue
