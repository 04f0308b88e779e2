#pragma once

#include <string_view>

namespace Project::Common::Utils::PlayFab {

// Writes a backend failure as a warning shown bold and red: "<b><color=red>{0}</color></b>".
void RedWarning(std::string_view text);

}  // namespace Project::Common::Utils::PlayFab
