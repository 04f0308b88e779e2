/*
 * Hands text to the engine's warning log; braces inside it stay literal, being an argument and not
 * the format.
 */
#include "game/backend/RedWarning.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Project::Common::Utils::PlayFab {

void RedWarning(std::string_view text) { engine::Log::Warning(fmt::format("<b><color=red>{0}</color></b>", text)); }

}  // namespace Project::Common::Utils::PlayFab
