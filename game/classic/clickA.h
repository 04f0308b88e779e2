#pragma once

#include "engine/core/Component.h"

namespace wordgame {

// A letter box of the classic level: in tip mode its button opens the letter
// for one tip; the last closed letter of a word opens the word as found.
class clickA : public engine::Component {
public:
    void click();

protected:
    void Start() override;

private:
    bool WordComplete() const;
};

}  // namespace wordgame
