/*
 * Passes an alert to the registered PopupMessage; when there is none, the text is dropped without
 * an error.
 */
#include "game/shell/PlatformUtil.h"

#include "game/shell/PopupManager.h"
#include "game/shell/PopupMessage.h"

namespace Project::Utils {

void PlatformUtil::ShowAlert(const std::string& title, const std::string& msg) {
    if (auto* popup = Project::UI::PopupManager::Instance()->GetRegisteredPopup<wordgame::PopupMessage>())
        popup->Show(title, msg);
}

}  // namespace Project::Utils
