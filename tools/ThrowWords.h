#pragma once
// The words on the throw button's picture in each language the game speaks,
// English first: the picture generator draws them ("throw.png", then
// "throw_de.png" ...) and the help of each language calls the button by
// them. The build draws a picture for each language it names, so a language
// added there needs its words here.

#include <array>

namespace pindrax {

struct ThrowWords {
    const char *language;  // empty for English
    const char *top;       // UTF-8
    const char *bottom;
};

inline constexpr std::array<ThrowWords, 4> throwWords = {{
    {"", "DICE", "ROLL"},
    {"de", "WÜRFEL", "WERFEN"},
    {"fr", "LANCER", "LES DÉS"},
    {"es", "TIRAR", "DADOS"},
}};

}  // namespace pindrax
