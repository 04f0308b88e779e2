#pragma once

namespace engine {

enum class FontStyle { Normal, Bold };

}  // namespace engine
