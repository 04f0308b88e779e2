#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Project::Utils {

// The shared parent object of the singletons: found by name, or made, and
// cached in `cache`. Only a made object can be kept across scene loads.
engine::GameObject& FindOrCreateBaseObject(engine::Ref<engine::GameObject>& cache, const std::string& name,
                                           bool keepAcrossLoads);

}  // namespace Project::Utils
