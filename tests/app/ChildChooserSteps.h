// The steps a parent takes in the child chooser, shared by the tests that
// choose and add children through the menu.
#pragma once

#include "engine/testing/AppHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace app_test {

// Taps the node named `name`, shown or not, and steps a frame; a missing
// node fails the test.
inline void tapNamedNode(lark::testing::AppHarness& harness, const std::string& name)
{
    lark::Node* found = harness.findByName(name);
    ASSERT_NE(found, nullptr) << name;
    harness.tapNode(found);
    harness.frames(1);
}

// In the open chooser: a new child named `name`, with the third picture.
inline void addChildInChooser(lark::testing::AppHarness& harness, const std::string& name)
{
    tapNamedNode(harness, "profile.add");
    tapNamedNode(harness, "profile.name");
    harness.type(name);
    tapNamedNode(harness, "profile.picture.3");
    tapNamedNode(harness, "profile.ok");
}

}  // namespace app_test
