#pragma once

// A list of faults reported as one line: "heading: first; second; third".

#include <span>
#include <string>
#include <string_view>

namespace residue {

// The heading alone when there are no faults.
std::string JoinFaults(std::string_view heading, std::span<const std::string> faults);

}  // namespace residue
