#include "engine/core/World.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SystemClock.h"
#include "engine/core/UiVersion.h"

namespace engine {
namespace {

World* currentWorld = nullptr;

Component* ResolveComponent(ObjectId id) { return ObjectRegistry::Instance().ResolveAs<Component>(id); }

// Destroys queued while destroying (OnDestroy destroying others) settle in
// rounds; a cycle that never settles is a programmer error, not a hang.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

World::World()
    : clock_(std::make_unique<SystemClock>()),
      keptScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      templateRoot_(std::make_unique<GameObject>("Templates")) {
    previous_ = currentWorld;
    currentWorld = this;
    UiVersion::Changed();
    templateRoot_->SetActive(false);
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    activeScene_ = scenes_.back().get();
}

World::~World() {
    DestroyAllObjects();
    templateRoot_.reset();
    currentWorld = previous_;
    UiVersion::Changed();
}

World& World::current() {
    assert(currentWorld && "no World exists");
    return *currentWorld;
}

bool World::hasCurrent() { return currentWorld != nullptr; }

void World::SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

ManualClock& World::UseManualClock() {
    auto clock = std::make_unique<ManualClock>();
    ManualClock& manual = *clock;
    clock_ = std::move(clock);
    time_.started = false;  // the next frame starts the new clock from zero elapsed
    return manual;
}

void World::SetStageHook(Stage stage, std::function<void()> hook) { hooks_[stage] = std::move(hook); }

void World::RunHook(Stage stage) {
    auto found = hooks_.find(stage);
    if (found != hooks_.end() && found->second) found->second();
}

void World::Step() {
    time_.BeginFrame(clock_->Now());
    mainThread_.RunDue(time_.realtime);
    input_.BeginFrame();
    RunHook(Stage::AfterInput);
    CompleteSceneLoads();
    StartNewComponents();
    UpdateComponents();
    ResumeRoutines(RoutineScheduler::Step::AfterUpdate);
    RunHook(Stage::Layout);
    RunHook(Stage::Render);
    inEndOfFrame_ = true;
    ResumeRoutines(RoutineScheduler::Step::EndOfFrame);
    inEndOfFrame_ = false;
    RunDestroyQueue();
}

std::optional<double> World::NextDueRealtime() {
    if (!pendingLoads_.empty() || !input_.touches().empty()) return time_.realtime;
    auto routines = routines_.NextDue({time_.frameCount, time_.time, time_.realtime}, time_.timeScale);
    auto tasks = mainThread_.NextDue();
    if (!routines || !tasks) return routines ? routines : tasks;
    return std::min(*routines, *tasks);
}

void World::ResumeRoutines(RoutineScheduler::Step step) {
    routines_.Resume(step, {time_.frameCount, time_.time, time_.realtime});
}

// ---- scenes -------------------------------------------------------------

void World::RegisterScene(std::string name, int buildIndex, std::function<void()> builder) {
    definitions_[std::move(name)] = {buildIndex, std::move(builder)};
}

bool World::IsSceneRegistered(const std::string& name) const { return definitions_.count(name) > 0; }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = name;
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        operation->failed = true;
        operation->isDone = true;
        operation->progress = 1;
        return operation;
    }
    pendingLoads_.push_back(operation);
    return operation;
}

void World::LoadScene(const std::string& name) {
    auto found = definitions_.find(name);
    if (found == definitions_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    ReplaceScenes(name, found->second);
}

void World::CompleteSceneLoads() {
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& operation : loads) {
        ReplaceScenes(operation->sceneName, definitions_.at(operation->sceneName));
        operation->progress = 1;
        operation->isDone = true;
    }
}

void World::ReplaceScenes(const std::string& name, const SceneDefinition& definition) {
    for (auto& scene : scenes_) {
        DestroyRoots(*scene);
        DestroyTemplatesOf(*scene);
    }
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(name, definition.buildIndex));
    activeScene_ = scenes_.back().get();

    ++buildingScene_;
    definition.builder();
    --buildingScene_;
    // Activation is idempotent, so this also wakes objects the builder made elsewhere.
    for (Scene* scene : searchOrder())
        for (size_t i = 0; i < scene->roots().size(); ++i) scene->roots()[i]->ActivateComponents();
    Log::Debug("Scene \"" + name + "\" loaded");
}

std::vector<Scene*> World::searchOrder() const {
    std::vector<Scene*> order;
    for (const auto& scene : scenes_) order.push_back(scene.get());
    order.push_back(keptScene_.get());
    return order;
}

GameObject& World::CreateTemplate(std::string name) {
    GameObject& created = GameObject::Create(std::move(name), *templateRoot_);
    if (buildingScene_ > 0) sceneTemplates_.emplace_back(activeScene_, created.id());
    return created;
}

void World::DestroyTemplatesOf(const Scene& scene) {
    for (const auto& [owner, id] : sceneTemplates_)
        if (owner == &scene)
            if (auto* object = ObjectRegistry::Instance().ResolveAs<GameObject>(id)) object->DestroyNow();
    std::erase_if(sceneTemplates_, [&](const auto& entry) { return entry.first == &scene; });
}

void World::AddRootToActiveScene(std::unique_ptr<GameObject> object) { activeScene_->AddRoot(std::move(object)); }

void World::KeepAcrossLoads(GameObject& object) {
    GameObject& root = object.root();
    if (&root != &object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping " + root.path());
    if (root.isTemplate() || root.scene() == keptScene_.get()) return;
    if (Scene* scene = root.scene()) keptScene_->AddRoot(scene->RemoveRoot(root));
}

// ---- the frame's component calls ------------------------------------------

void World::TreeChanged() {
    UiVersion::Changed();
    if (currentWorld) ++currentWorld->treeVersion_;
}

// A copy: the callers run components, which may change the tree under them.
std::vector<ObjectId> World::EnabledComponents() const {
    if (enabledVersion_ == treeVersion_) return enabled_;
    std::vector<ObjectId>& ids = enabled_;
    ids.clear();
    for (Scene* scene : searchOrder())
        for (const auto& root : scene->roots())
            root->ForEachInTree(
                [&](GameObject& object) {
                    for (const auto& component : object.components())
                        if (component->isActiveAndEnabled()) ids.push_back(component->id());
                },
                false);
    enabledVersion_ = treeVersion_;
    return ids;
}

void World::StartNewComponents() {
    for (ObjectId id : EnabledComponents())
        if (Component* component = ResolveComponent(id)) component->RunStart();
}

void World::UpdateComponents() {
    for (ObjectId id : EnabledComponents())
        if (Component* component = ResolveComponent(id)) component->RunUpdate();
}

void World::SetPaused(bool paused) {
    for (ObjectId id : EnabledComponents())
        if (Component* component = ResolveComponent(id)) component->SendApplicationPause(paused);
}

void World::Quit() {
    for (ObjectId id : EnabledComponents())
        if (Component* component = ResolveComponent(id)) component->SendApplicationQuit();
}

// ---- destruction ----------------------------------------------------------

void World::QueueDestroy(Object& object) {
    if (object.MarkQueuedForDestroy()) destroyQueue_.push_back(object.id());
}

void World::RunDestroyQueue() {
    for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue)
            if (Object* object = ObjectRegistry::Instance().Resolve(id)) object->DestroyNow();
    }
    assert(destroyQueue_.empty() && "destroys keep queueing more destroys");
}

void World::DestroyRoots(Scene& scene) {
    std::vector<ObjectId> roots;
    for (const auto& root : scene.roots()) roots.push_back(root->id());
    for (ObjectId id : roots)
        if (auto* root = ObjectRegistry::Instance().ResolveAs<GameObject>(id)) root->DestroyNow();
}

void World::DestroyAllObjects() {
    // Objects that OnDestroy brings into being are destroyed in a further round.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        bool empty = true;
        for (Scene* scene : searchOrder()) {
            DestroyRoots(*scene);
            empty = empty && scene->roots().empty();
        }
        if (empty) break;
    }
    destroyQueue_.clear();
}

}  // namespace engine
