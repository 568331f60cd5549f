#pragma once

// The information panel's compact properties: up to three lines under the
// codons with the amino acid's chemical groups, its charge, its hydropathy and, for
// the seven that ionise, its side-chain pKa.

#include <string>
#include <vector>

#include "core/FeatureModule.h"

namespace residue {

class PanelProperties final : public FeatureModule {
public:
    explicit PanelProperties(FeatureHost& host) : host_(&host) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override { return {}; }
    void InformationPanelFilled(const AminoAcid& aa) override;

private:
    FeatureHost* host_;
    SceneObject* m3_AminoAcidInfo_Properties = nullptr;
};

}  // namespace residue
