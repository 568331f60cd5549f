// Draws the twenty amino acid structures, or only checks them.
//   residue_structures --check
//   residue_structures --out DIR
#include "AminoAcidStructures.h"
#include "StructureDrawing.h"
#include "StructureModel.h"

#include <GraphMol/RWMol.h>
#include <RDGeneral/RDLog.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    using namespace residue::structures;
    // The argument count must match exactly, so an extra argument or a missing folder leads to the
    // usage text and exit code 2.
    const bool checkOnly = argc == 2 && std::strcmp(argv[1], "--check") == 0;
    const bool draw = argc == 3 && std::strcmp(argv[1], "--out") == 0;
    if (!checkOnly && !draw) {
        std::cerr << "usage: residue_structures --check | --out DIR\n";
        return 2;
    }
    // Logging stays off for as long as this object lives, so it needs a name and must be declared
    // before the try block.
    RDLog::LogStateSetter quiet;  // RDKit's own warnings would split the one-line report
    try {
        std::vector<CheckedStructure> structures;
        for (const StructureEntry& entry : kAminoAcidStructures) {
            structures.push_back(CheckStructure(entry));
            LayOutStructure(structures.back());
        }
        // Drawing starts after the whole table has passed, so a failed check leaves no pictures
        // from this run.
        if (draw) DrawStructures(structures, argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "residue_structures: " << error.what() << '\n';
        return 1;
    }
    if (checkOnly) std::cout << "residue_structures: all " << kAminoAcidStructures.size() << " structures pass\n";
    return 0;
}
