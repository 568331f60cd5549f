#pragma once

// An environment made of fixed values, for the services that read variables.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/services/Environment.h"

namespace residue::testing {

inline EnvLookup FakeEnv(std::map<std::string, std::string> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        if (auto found = values.find(std::string(name)); found != values.end()) return found->second;
        return std::nullopt;
    };
}

}  // namespace residue::testing
