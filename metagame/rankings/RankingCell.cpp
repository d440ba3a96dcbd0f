/*
 * Fills one row of a ranking view from a participant and a zero-based position, and can be called
 * again on the same row with another participant. Text is written first, then the optional tints
 * and the name's size limit. The row keeps no reference to the participant, so later changes show
 * only after another Init.
 */
#include "metagame/rankings/RankingCell.h"

#include "core/facade/Vorlane.h"
#include "metagame/rankings/RankedPlayer.h"

namespace QvGameplay::Rankings {

// Copies the serialized settings one by one; a new field has to be added both here and in Reflect,
// or copied rows fall back to its default.
RankingCell::RankingCell(const RankingCell& other)
    : BaseBehaviour(other),
      m_pointsFormat(other.m_pointsFormat),
      m_background(other.m_background),
      m_icon(other.m_icon),
      m_nameText(other.m_nameText),
      m_pointsText(other.m_pointsText),
      m_positionText(other.m_positionText),
      m_fontSizeChangePerPosition(other.m_fontSizeChangePerPosition),
      m_colorLocalPlayerDifferent(other.m_colorLocalPlayerDifferent),
      m_otherBackgroundColor(other.m_otherBackgroundColor),
      m_playeBackgroundrColor(other.m_playeBackgroundrColor),
      m_otherTextColor(other.m_otherTextColor),
      m_playerTextColor(other.m_playerTextColor),
      m_colorWinningPositions(other.m_colorWinningPositions),
      m_firstColor(other.m_firstColor),
      m_secondColor(other.m_secondColor),
      m_thirdColor(other.m_thirdColor),
      m_normalColor(other.m_normalColor) {}

void RankingCell::Reflect(engine::TypeBuilder<RankingCell>& t) {
    using C = RankingCell;
    t.Field("m_pointsFormat", &C::m_pointsFormat)
        .Field("m_background", &C::m_background)
        .Field("m_icon", &C::m_icon)
        .Field("m_nameText", &C::m_nameText)
        .Field("m_pointsText", &C::m_pointsText)
        .Field("m_positionText", &C::m_positionText)
        .Field("m_fontSizeChangePerPosition", &C::m_fontSizeChangePerPosition)
        .Field("m_colorLocalPlayerDifferent", &C::m_colorLocalPlayerDifferent)
        .Field("m_otherBackgroundColor", &C::m_otherBackgroundColor)
        .Field("m_playeBackgroundrColor", &C::m_playeBackgroundrColor)
        .Field("m_otherTextColor", &C::m_otherTextColor)
        .Field("m_playerTextColor", &C::m_playerTextColor)
        .Field("m_colorWinningPositions", &C::m_colorWinningPositions)
        .Field("m_firstColor", &C::m_firstColor)
        .Field("m_secondColor", &C::m_secondColor)
        .Field("m_thirdColor", &C::m_thirdColor)
        .Field("m_normalColor", &C::m_normalColor);
}

void RankingCell::Init(const RankedPlayer& player, int position) {
    // Fetched once because the text, the tint and the size limit below all need it, each under its
    // own null check.
    engine::Text* name = m_nameText.Get();
    if (name) {
        name->SetText(player.Name());
    }
    if (engine::Text* points = m_pointsText.Get()) {
        points->SetText(
            Vorlane::GetLocalisedText(m_pointsFormat, {std::to_string(player.Points())}));
    }
    if (m_colorLocalPlayerDifferent) {
        // Both cases set a colour explicitly, so a reused row that showed the local player before
        // loses that tint when it receives an opponent. With the flag off, the colours are left as
        // they are.
        if (engine::Image* background = m_background.Get()) {
            background->SetColor(player.IsPlayer() ? m_playeBackgroundrColor
                                                   : m_otherBackgroundColor);
        }
        if (name) {
            name->SetColor(player.IsPlayer() ? m_playerTextColor : m_otherTextColor);
        }
    }
    if (engine::Text* positionText = m_positionText.Get()) {
        // Positions count from 0 in code but from 1 on screen: position 0 reads "1".
        positionText->SetText(std::to_string(position + 1));
    }
    if (name) {
        // The limit starts from the text's font size, not from the previous limit, so filling a
        // row repeatedly does not shrink it further. With font size 40 and a step of 2, position 3
        // gets 40 - 3 * 2 = 34.
        name->SetResizeTextMaxSize(name->GetFontSize() - position * m_fontSizeChangePerPosition);
    }
    if (m_colorWinningPositions) {
        if (engine::Image* icon = m_icon.Get()) {
            icon->SetColor(IconColorAt(position));
        }
    }
}

// Returns a reference to one of the cell's own colour fields, so it must not outlive the cell.
// Positions 0 to 2 have their own colours; 3 and up, and negative ones, use the normal colour.
const engine::Color& RankingCell::IconColorAt(int position) const {
    switch (position) {
        case 0:
            return m_firstColor;
        case 1:
            return m_secondColor;
        case 2:
            return m_thirdColor;
        default:
            return m_normalColor;
    }
}

}  // namespace QvGameplay::Rankings
