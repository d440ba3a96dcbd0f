#pragma once

namespace engine {
class Text;
}

namespace QvLocalisation::Localisation {

// Sets the alpha of the text's colour to min(alpha, 1).
void SetTextAlpha(engine::Text& text, float alpha);

}  // namespace QvLocalisation::Localisation
