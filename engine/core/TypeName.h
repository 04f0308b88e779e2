#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// "Project::UI::PopupManager" for the full name, "PopupManager" for the simple one.
std::string FullTypeName(const std::type_info& type);
std::string SimpleTypeName(const std::type_info& type);

}  // namespace engine
