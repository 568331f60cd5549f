/*
 * Builds a one-line report from a heading and its faults.
 */
#include "platform/FaultList.h"

namespace residue {

std::string JoinFaults(std::string_view heading, std::span<const std::string> faults) {
    std::string line(heading);
    const char* separator = ": ";
    for (const std::string& fault : faults) {
        line += separator;
        line += fault;
        // Changing the separator only after a fault is written leaves none trailing.
        separator = "; ";
    }
    return line;
}

}  // namespace residue
