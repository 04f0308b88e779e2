#pragma once

namespace Project::Utils {

// Marker: a MonoSingleton whose class derives from this survives scene changes.
class AppSingletonAttribute {
public:
    AppSingletonAttribute() = default;
};

}  // namespace Project::Utils
