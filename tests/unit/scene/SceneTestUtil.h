/*
 * Builds small scenes and compares results for the scene tests. Box makes a placed rectangle and
 * Picture adds an image to one. CaseName turns a table row's description into a test name, and the
 * name lists let a test compare objects or components by readable strings. The comparisons allow
 * for float rounding.
 */
#pragma once

// Small helpers for building scenes by hand in the scene model's tests.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Scene.h"

namespace residue::scene_test {

// A centred rectangle of the given size at the given anchored position.
inline SceneObject& Box(Scene& scene, std::string name, SceneObject* parent, Vec2 pos = {}, Vec2 size = {100, 100}) {
    SceneObject& o = scene.CreateObject(std::move(name), parent);
    o.SetAnchoredPosition(pos);
    o.SetSizeDelta(size);
    return o;
}

// A box with a picture that takes pointers.
inline SceneObject& Picture(Scene& scene, std::string name, SceneObject* parent, Vec2 pos = {},
                            Vec2 size = {100, 100}) {
    SceneObject& o = Box(scene, std::move(name), parent, pos, size);
    o.AddImage();
    return o;
}

// A test name from a case's description: "to the front" -> "ToTheFront".
struct CaseName {
    // A template, so one functor serves any case struct with a null-terminated `what`. GoogleTest
    // accepts only letters, digits and underscores in these names and needs them unique within a
    // suite.
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name;
        bool upper = true;
        for (const char* p = info.param.what; *p; ++p) {
            const char ch = *p;
            const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
            // Other characters are dropped and the next letter is raised, so "stretched, pivot off
            // centre" gives "StretchedPivotOffCentre".
            if (!alnum) {
                upper = true;
                continue;
            }
            name += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
            upper = false;
        }
        return name;
    }
};

// Keeps the order of the input, so a comparison also checks order. Entries must not be null.
inline std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* o : objects) names.push_back(o->name());
    return names;
}

template <typename Component>
std::vector<std::string> OwnerNames(const std::vector<Component*>& components) {
    std::vector<std::string> names;
    for (const Component* c : components) names.push_back(c->owner().name());
    return names;
}

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The move gets a wider tolerance than the turn and scale because it is in canvas units: near
// 1280, neighbouring floats are already about 0.00012 apart, more than 1e-4.
inline void ExpectSameTransform(const Affine& actual, const Affine& expected) {
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.c, expected.c, 1e-4f);
    EXPECT_NEAR(actual.d, expected.d, 1e-4f);
    EXPECT_NEAR(actual.tx, expected.tx, 1e-2f);
    EXPECT_NEAR(actual.ty, expected.ty, 1e-2f);
}

}  // namespace residue::scene_test
