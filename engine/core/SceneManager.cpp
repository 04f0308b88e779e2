/*
 * Holds each world's registered scene builders and loaded scenes; the static functions forward to
 * the current world's State. Load replaces the scenes at once, while LoadAsync queues an operation
 * that CompleteLoads later carries out through the same Replace. Replace destroys the old roots
 * and templates, makes the new scene active, runs its builder and then activates the components.
 * Objects in kept_ survive this, and DestroyAll ends everything.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

SceneManager::State& Scenes() { return World::current().scenes(); }

void ReportUnregistered(const std::string& name) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
}

}  // namespace

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    Scenes().Register(std::move(name), buildIndex, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return Scenes().IsRegistered(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Scenes().LoadAsync(name);
}

void SceneManager::LoadScene(const std::string& name) { Scenes().Load(name); }

Scene& SceneManager::GetActiveScene() { return Scenes().active(); }

int SceneManager::sceneCount() { return Scenes().loadedCount(); }

// ---- one world's scenes ------------------------------------------------------

SceneManager::State::State()
    : kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      templateRoot_(std::make_unique<GameObject>("Templates")) {
    templateRoot_->SetActive(false);
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
}

SceneManager::State::~State() = default;

void SceneManager::State::Register(std::string name, int buildIndex, Builder builder) {
    definitions_[std::move(name)] = {buildIndex, std::move(builder)};
}

// An unregistered name gives an operation that is already done and marked failed, so a caller
// waiting on isDone doesn't hang.
std::shared_ptr<AsyncOperation> SceneManager::State::LoadAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = name;
    if (!IsRegistered(name)) {
        ReportUnregistered(name);
        operation->failed = true;
        operation->isDone = true;
        operation->progress = 1;
        return operation;
    }
    pendingLoads_.push_back(operation);
    return operation;
}

void SceneManager::State::Load(const std::string& name) {
    auto found = definitions_.find(name);
    if (found == definitions_.end()) return ReportUnregistered(name);
    Replace(name, found->second);
}

void SceneManager::State::CompleteLoads() {
    // The queue is taken first, so a load requested by a builder goes into the fresh list and
    // waits for the next call. With several loads queued, each replaces the one before and the
    // last stays active.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& operation : loads) {
        // Only registered names are queued and definitions are never removed, so at() finds the
        // entry.
        Replace(operation->sceneName, definitions_.at(operation->sceneName));
        operation->progress = 1;
        operation->isDone = true;
    }
}

void SceneManager::State::Replace(const std::string& name, const Definition& definition) {
    for (auto& scene : scenes_) {
        DestroyRoots(*scene);
        DestroyTemplatesOf(*scene);
    }
    // Templates are matched to scenes by address, so their records must be gone before the scenes
    // are freed: a new Scene could get the same address.
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(name, definition.buildIndex));
    // Set before the builder runs, because AddRootToActive and CreateTemplate use the active
    // scene.
    active_ = scenes_.back().get();

    ++building_;
    definition.builder();
    --building_;
    // Activation is idempotent, so this also wakes objects the builder made elsewhere.
    for (Scene* scene : searchOrder())
        for (size_t i = 0; i < scene->roots().size(); ++i) scene->roots()[i]->ActivateComponents();
    Log::Debug("Scene \"" + name + "\" loaded");
}

std::vector<Scene*> SceneManager::State::searchOrder() const {
    std::vector<Scene*> order;
    for (const auto& scene : scenes_) order.push_back(scene.get());
    order.push_back(kept_.get());
    return order;
}

GameObject& SceneManager::State::CreateTemplate(std::string name) {
    GameObject& created = GameObject::Create(std::move(name), *templateRoot_);
    // Only templates made while a builder runs are tied to the scene and destroyed with it; the
    // others last until DestroyAll.
    if (building()) sceneTemplates_.emplace_back(active_, created.id());
    return created;
}

void SceneManager::State::DestroyTemplatesOf(const Scene& scene) {
    for (const auto& [owner, id] : sceneTemplates_)
        if (owner == &scene)
            if (auto* object = ObjectRegistry::Instance().ResolveAs<GameObject>(id)) object->DestroyNow();
    std::erase_if(sceneTemplates_, [&](const auto& entry) { return entry.first == &scene; });
}

void SceneManager::State::AddRootToActive(std::unique_ptr<GameObject> object) { active_->AddRoot(std::move(object)); }

void SceneManager::State::KeepAcrossLoads(GameObject& object) {
    GameObject& root = object.root();
    if (&root != &object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping " + root.path());
    if (root.isTemplate() || root.scene() == kept_.get()) return;
    // The unique_ptr passes straight from one scene to the other, so the object always has an
    // owner. A root that is in no scene stays as it is.
    if (Scene* scene = root.scene()) kept_->AddRoot(scene->RemoveRoot(root));
}

void SceneManager::State::DestroyRoots(Scene& scene) {
    // Ids are collected first because destroying a root can change the list, or destroy another
    // root whose id then no longer resolves.
    std::vector<ObjectId> roots;
    for (const auto& root : scene.roots()) roots.push_back(root->id());
    for (ObjectId id : roots)
        if (auto* root = ObjectRegistry::Instance().ResolveAs<GameObject>(id)) root->DestroyNow();
}

void SceneManager::State::DestroyAll() {
    // Objects that OnDestroy brings into being are destroyed in a further round.
    for (int round = 0; round < World::kMaxDestroyRounds; ++round) {
        bool empty = true;
        for (Scene* scene : searchOrder()) {
            DestroyRoots(*scene);
            // Checked after destruction, so a root added meanwhile calls for another round, up to
            // kMaxDestroyRounds.
            empty = empty && scene->roots().empty();
        }
        if (empty) break;
    }
    // templateRoot and CreateTemplate dereference this pointer, so neither may be called
    // afterwards.
    templateRoot_.reset();
}

}  // namespace engine
