/*
 * Turns a click on a star into a short routine that colours the images, may open the store page,
 * and hides the popup after a pause.
 */
#include "game/services/rate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/WSANativeStore.h"

namespace wordgame {
namespace {

constexpr int32_t kLowestStoreRating = 4;

}  // namespace

void rate::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The Ref keeps a click from reaching a destroyed star.
    button->onClick.Add([self = engine::Ref<rate>(this)] {
        if (self) self->StartCoroutine(self->click());
    });
}

engine::Routine rate::click() {
    for (auto& image : images)
        if (image) image->color = kLit;
    // An id of 4 opens the store; 3 only closes the popup.
    if (id >= kLowestStoreRating) WSANativeStore::ShowAppStorePage();
    co_await engine::WaitForSeconds{kCloseDelay};
    engine::GameObject* card = gameObject().parent();
    if (card && card->parent()) card->parent()->SetActive(false);
}

void rate::reflect(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("images", images);
}

}  // namespace wordgame
