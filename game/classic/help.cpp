/*
 * Toggles tip mode, in which the buttons of closed letter boxes are enabled. A click either opens
 * the get-more-tips panel or switches the boxes and flips k. Update polls the tip count each
 * frame, adapts the button's look to it, and calls click itself to leave tip mode when the count
 * reaches 0.
 */
#include "game/classic/help.h"

#include "engine/ui/Button.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"
#include "game/state/words.h"
#include "sdk/remote/RemoteSettings.h"

namespace wordgame {

void help::Start() {
    k = true;
    helpImg = GetComponent<engine::Image>();
    if (gameObject().childCount() > 0) helpText = gameObject().GetChild(0).GetComponent<engine::Text>();
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &help::click);
}

void help::click() {
    int32_t tips = main::getHelp();
    // With 0 tips and the mode off, the panel opens. With 0 tips and the mode on, the click passes
    // through and turns the mode off, which Update relies on.
    if (tips <= 0 && (k || tips < 0)) {
        if (addHelp) addHelp->SetActive(true);
        return;
    }
    // Returning before the flip keeps k in line with the boxes when there are none to switch.
    if (!words::letters) return;
    // k still holds the old state here: true means the mode was off and is now being turned on.
    SetTipMode(k, k ? activeButton : noActiveButton);
    k = !k;
}

// Only boxes still closed: an opened box has lost its button and background.
void help::SetTipMode(bool on, const std::string& sprite) {
    for (auto& [key, boxes] : *words::letters)
        for (auto& box : boxes) {
            if (!box) continue;
            auto* button = box->GetComponent<engine::Button>();
            auto* image = box->GetComponent<engine::Image>();
            if (!button || !image) continue;
            button->SetEnabled(on);
            image->sprite = sprite;
        }
}

int help::FontSizeFor(int32_t tips) {
    if (tips <= 8) return 16;
    if (tips <= 99) return 13;
    if (tips <= 999) return 10;
    return 8;
}

void help::Update() {
    int32_t tips = main::getHelp();
    if (helpImg) helpImg->sprite = tips < 1 ? help2 : help1;
    if (tips == 0 && !k) click();
    if (helpText && helpText->fontSize != FontSizeFor(tips)) helpText->fontSize = FontSizeFor(tips);
    HideRatingOfferWhenDone();
}

void help::HideRatingOfferWhenDone() {
    if (!addHelp || addHelp->childCount() == 0) return;
    engine::GameObject& offer = addHelp->GetChild(0);
    // The default is false, so the offer is also hidden when the setting has no value. Nothing in
    // this class shows it again.
    if (!sdk::RemoteSettings::GetBool("ReviewInGame", false) || (PrefKeys::review.Has() && offer.activeSelf()))
        offer.SetActive(false);
}

void help::reflect(engine::FieldVisitor& v) {
    v.Field("k", k);
    v.Field("activeButton", activeButton);
    v.Field("noActiveButton", noActiveButton);
    v.Field("help1", help1);
    v.Field("help2", help2);
    v.Field("addHelp", addHelp);
}

}  // namespace wordgame
