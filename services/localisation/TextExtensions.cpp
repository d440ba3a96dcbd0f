/*
 * Replaces the alpha of a text's colour and writes the colour back with its other channels
 * unchanged.
 */
#include "services/localisation/TextExtensions.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace QvLocalisation::Localisation {

void SetTextAlpha(engine::Text& text, float alpha) {
    engine::Color color = text.GetColor();
    color.a = std::min(alpha, 1.0f);
    text.SetColor(color);
}

}  // namespace QvLocalisation::Localisation
