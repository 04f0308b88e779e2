#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTreeDump.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

GameObject& Box(const char* name, GameObject& parent, Rect rect) {
    GameObject& object = GameObject::Create(name, parent);
    auto& transform = object.AddComponent<RectTransform>();
    transform.anchorMin = transform.anchorMax = transform.pivot = {0, 0};
    transform.anchoredPosition = {rect.x, rect.y};
    transform.sizeDelta = {rect.width, rect.height};
    object.AddComponent<Image>();
    return object;
}

TEST(UiTreeDumpTest, ListsActiveObjectsWithScreenRectsLabelsAndClickability) {
    testing_support::SceneHarness ui(400, 300);
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Box("Open", canvas, {10, 200, 100, 50}).AddComponent<Button>();
    Box("Covered", canvas, {200, 20, 100, 50}).AddComponent<Button>();
    Box("Cover", canvas, {190, 10, 120, 70});
    GameObject& hidden = Box("Hidden", canvas, {0, 0, 10, 10});
    hidden.SetActive(false);
    GameObject& label = GameObject::Create("Label", canvas);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>().text = "Проверить";

    auto dump = nlohmann::json::parse(UiTreeDump::Json());
    std::map<std::string, nlohmann::json> byPath;
    for (auto& entry : dump) byPath[entry["path"]] = entry;
    EXPECT_EQ(byPath.count("Canvas/Hidden"), 0u);
    EXPECT_TRUE(byPath["Canvas/Open"]["clickable"]);
    EXPECT_FALSE(byPath["Canvas/Covered"]["clickable"]) << "a finger there hits the cover";
    EXPECT_EQ(byPath["Canvas/Open"]["rect"], nlohmann::json({10, 50, 100, 50})) << "from the top-left corner";
    EXPECT_EQ(byPath["Canvas/Open"]["components"], nlohmann::json({"RectTransform", "Image", "Button"}));
    EXPECT_EQ(byPath["Canvas/Label"]["text"], "Проверить");
}

}  // namespace
