#pragma once
// A finger on what a phone shows: a button found by its name wherever it is on
// screen, tapped only when a player could tap it.

#include <string_view>

#include "engine/UI.h"
#include "engine/World.h"

namespace garagem_test {

// The first button of that name that is shown and usable now, or none.
engine::Button* BotaoNaTela(engine::World& mundo, std::string_view nome);
// Taps it; false when no such button is on screen.
bool TocarNaTela(engine::World& mundo, std::string_view nome);

}  // namespace garagem_test
