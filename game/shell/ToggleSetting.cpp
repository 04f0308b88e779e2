/*
 * Defines the three settings with the value each has while its key is absent: sound starts on, the
 * other two off. An untouched sound setting reads "Звук: включён".
 */
#include "game/shell/ToggleSetting.h"

#include "game/state/PrefKeys.h"

namespace wordgame {

const ToggleSetting ToggleSetting::sound{PrefKeys::sound, true, "Звук", "включён", "выключен"};
const ToggleSetting ToggleSetting::explainWords{PrefKeys::explainWords, false, "Объяснять, почему слово не подошло",
                                                "да", "нет"};
const ToggleSetting ToggleSetting::reducedMotion{PrefKeys::reducedMotion, false, "Меньше движения", "да", "нет"};

}  // namespace wordgame
