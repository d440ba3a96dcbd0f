#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/patterns/PatternMovement.h"

namespace QvGameplay {

// Plays the movements on its object one after another, for ever: forward, or back and forth
// with m_pingpong. The time one movement runs past its end carries into the next. It drives its
// movements alone: their own play-at-start, loops, time offset and ping-pong are cleared. A pass
// over the movements that finds none of positive length ends the sequence.
class Pattern final : public engine::Behaviour {
    ENGINE_COMPONENT(Pattern, "QvGameplay.Pattern")
public:
    void PlayPattern() { PlayNext(); }
    void PlayNext();
    void StopPattern();
    // Plays the current movement, skipping ahead by the carried time.
    void Play();

    static void Reflect(engine::TypeBuilder<Pattern>& t) {
        t.Field("m_backWards", &Pattern::m_backWards)
            .Field("m_speedMultiplier", &Pattern::m_speedMultiplier)
            .Field("m_timeOffset", &Pattern::m_timeOffset)
            .Field("m_pingpong", &Pattern::m_pingpong)
            .Field("m_playOnStart", &Pattern::m_playOnStart);
    }

    std::vector<engine::Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.0f;
    float m_timeOffset = 0.0f;
    bool m_pingpong = false;
    bool m_playOnStart = true;

protected:
    void Awake() override;
    void Start() override;

private:
    // The index step of PlayNext.
    void Advance();
};

}  // namespace QvGameplay
