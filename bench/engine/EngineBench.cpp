/*
 * Times two engine costs: cloning a tree of objects and stepping a world full of updating
 * components. Each benchmark makes its own World before it creates objects, so neither builds on
 * what the other left. The components do next to nothing themselves, which leaves the engine's own
 * work as the bulk of what is measured.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Linked : public Component {
public:
    Ref<GameObject> sibling;
    int value = 0;
    void reflect(FieldVisitor& v) override {
        v.Field("sibling", sibling);
        v.Field("value", value);
    }
};

class Ticking : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// A template of 50 objects: a root with 7 rows of 7 cells, each cell pointing at its row.
GameObject& MakeTemplate() {
    GameObject& root = GameObject::CreateTemplate("page");
    for (int row = 0; row < 7; ++row) {
        GameObject& rowObject = GameObject::Create("row", root);
        for (int cell = 0; cell < 7; ++cell) {
            auto& linked = GameObject::Create("cell", rowObject).AddComponent<Linked>();
            // The target lies inside the template, so the clones have a link within the tree to
            // deal with and not just plain values.
            linked.sibling = &rowObject;
            linked.value = cell;
        }
    }
    return root;
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    World world;
    GameObject& original = MakeTemplate();
    for (auto _ : state) {
        // The parent is made and destroyed with the timer paused, so only the 1000 clones count.
        // Destroying it each round takes the clones with it and keeps the world from growing
        // between iterations.
        state.PauseTiming();
        GameObject& parent = GameObject::Create("parent");
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) Object::Instantiate(original, parent);
        state.PauseTiming();
        Object::DestroyImmediate(parent);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMillisecond);

void BM_FrameWith5000ActiveComponents(benchmark::State& state) {
    World world;
    ManualClock& clock = world.UseManualClock();
    for (int i = 0; i < 100; ++i) {
        GameObject& group = GameObject::Create("group");
        // 100 groups of 50 items give the 5000 components; the groups themselves carry none.
        for (int k = 0; k < 50; ++k) GameObject::Create("item", group).AddComponent<Ticking>();
    }
    // One step before the loop keeps first-frame work out of the timing.
    world.Step();
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        world.Step();
    }
}
BENCHMARK(BM_FrameWith5000ActiveComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
