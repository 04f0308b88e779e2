#include "game/scenes/MenuScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/SceneStyle.h"
#include "game/shell/SceneLoaderController.h"

namespace wordgame {
namespace {

using namespace engine;

// The overlay is a child of the loader, so it stays with the loader across loads.
CanvasGroup& BuildLoadingOverlay(GameObject& loader) {
    GameObject& overlay = GameObject::Create("LoadingOverlay", loader);
    overlay.AddComponent<RectTransform>().StretchToParent();
    overlay.AddComponent<Canvas>().sortingOrder = SceneStyle::kOverlaySortingOrder;
    auto& scaler = overlay.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = SceneStyle::kReferenceResolution;
    scaler.matchWidthOrHeight = 0.5f;
    auto& group = overlay.AddComponent<CanvasGroup>();
    // Opacity is all the loader changes; the overlay never holds back the player's taps.
    auto& image = overlay.AddComponent<Image>();
    image.color = SceneStyle::kOverlayColor;
    image.raycastTarget = false;
    return group;
}

}  // namespace

void MenuScene::Register() { SceneManager::Register(kName, kBuildIndex, &MenuScene::Build); }

void MenuScene::Build() {
    GameObject& loaderObject = GameObject::Create("SceneLoaderController");
    auto& loader = loaderObject.AddComponent<SceneLoaderController>();
    loader.canvasGroup = &BuildLoadingOverlay(loaderObject);
}

}  // namespace wordgame
