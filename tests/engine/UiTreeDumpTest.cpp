/*
 * Checks the JSON that UiTreeDump::Json gives for a small canvas: active objects are listed by
 * path with their screen rectangle, components, label text and whether a tap would reach them, and
 * inactive ones are left out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTreeDump.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/UiBox.h"

using namespace engine;

namespace {

TEST(UiTreeDumpTest, ListsActiveObjectsWithScreenRectsLabelsAndClickability) {
    testing_support::SceneHarness ui(400, 300);
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    testing_support::UiBox(canvas, "Open", {10, 200, 100, 50}, true).AddComponent<Button>();
    GameObject& hidden = testing_support::UiBox(canvas, "Hidden", {0, 0, 10, 10}, true);
    hidden.SetActive(false);
    GameObject& label = GameObject::Create("Label", canvas);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>().text = "Проверить";

    auto dump = nlohmann::json::parse(UiTreeDump::Json());
    // Keyed by path, so each object needs a path of its own. Absence is checked with count,
    // because operator[] would add an empty entry.
    std::map<std::string, nlohmann::json> byPath;
    for (auto& entry : dump) byPath[entry["path"]] = entry;
    EXPECT_EQ(byPath.count("Canvas/Hidden"), 0u);
    EXPECT_TRUE(byPath["Canvas/Open"]["clickable"]);
    // The dump counts y down from the top: 300 - (200 + 50) = 50.
    EXPECT_EQ(byPath["Canvas/Open"]["rect"], nlohmann::json({10, 50, 100, 50})) << "from the top-left corner";
    EXPECT_EQ(byPath["Canvas/Open"]["components"], nlohmann::json({"RectTransform", "Image", "Button"}));
    EXPECT_EQ(byPath["Canvas/Label"]["text"], "Проверить");
}

}  // namespace
