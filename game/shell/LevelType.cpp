/*
 * Names a level set; a value other than Android gives "Ios".
 */
#include "game/shell/LevelType.h"

namespace wordgame {

std::string_view LevelTypeName(LevelType type) { return type == LevelType::Android ? "Android" : "Ios"; }

}  // namespace wordgame
