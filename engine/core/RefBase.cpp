/*
 * Looks the id up afresh on each call, so destruction shows immediately.
 */
#include "engine/core/RefBase.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Object* RefBase::ResolveObject() const { return ObjectRegistry::Instance().Resolve(id_); }

}  // namespace engine
