/*
 * Sets two stage hooks; the first shares ownership of the router, keeping it alive between frames,
 * and holds the world by reference, so it must not outlive that world.
 */
#include "engine/ui/UISystem.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

void UISystem::Install(World& world) {
    auto router = std::make_shared<PointerRouter>();
    world.SetStageHook(World::Stage::AfterInput, [router, &world] { router->Route(world.input().touches()); });
    world.SetStageHook(World::Stage::Layout, [] { LayoutPass::Run(); });
}

}  // namespace engine
