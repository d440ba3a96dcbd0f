/*
 * Chains the movements: PlayNext steps the index, Play starts the movement found there, and that
 * movement's finish callback stores its overshoot in m_timeOffset and calls PlayNext again.
 * Between callbacks the sequence lives in m_current, m_backWards and m_timeOffset. Awake must fill
 * m_movements before anything can play.
 */
#include "toolkit/patterns/Pattern.h"

namespace QvGameplay {

void Pattern::Awake() {
    m_movements.clear();
    for (PatternMovement* movement : GetComponents<PatternMovement>()) {
        movement->m_playAtStart = false;
        // A negative count would keep the movement from ever reaching its callback, and the
        // sequence would stay on it.
        movement->m_loops = 0;
        movement->m_timeOffset = 0.0f;
        movement->m_pingpong = false;
        m_movements.emplace_back(movement);
    }
}

void Pattern::Start() {
    if (m_playOnStart) {
        PlayNext();
    }
}

void Pattern::Advance() {
    const int count = static_cast<int>(m_movements.size());
    m_current += m_backWards ? -1 : 1;
    if (m_current < 0) {
        m_current = 0;
        m_backWards = false;
    } else if (m_current >= count) {
        // With three movements, ping-pong plays 0, 1, 2, 2, 1, 0, 0, 1: the movement at each end
        // plays twice in a row.
        if (m_pingpong) {
            m_current = count - 1;
            m_backWards = true;
        } else {
            m_current = 0;
        }
    }
}

void Pattern::PlayNext() {
    if (m_movements.empty()) {
        return;
    }
    Advance();
    Play();
}

void Pattern::Play() {
    const int count = static_cast<int>(m_movements.size());
    if (m_current < 0 || m_current >= count) {
        return;
    }
    // Steps since the last movement of positive length: a whole pass of them ends the sequence.
    int emptySteps = 0;
    while (true) {
        PatternMovement* movement = m_movements[static_cast<std::size_t>(m_current)].Get();
        const float duration = movement != nullptr ? movement->Duration() : 0.0f;
        emptySteps = duration > 0.0f ? 0 : emptySteps + 1;
        if (emptySteps > count) {
            return;
        }
        if (m_timeOffset < 0.0f) {
            m_timeOffset += duration;
            --m_current;
            Advance();
        } else if (m_timeOffset >= duration) {
            // A carried 2.5 s over movements of 1 s skips two and starts the third at 0.5 s.
            m_timeOffset -= duration;
            Advance();
        } else {
            break;
        }
    }
    engine::Ref<Pattern> self(this);
    auto next = [self](float overshoot) {
        if (self) {
            self->m_timeOffset = overshoot;
            self->PlayNext();
        }
    };
    // Leaving the loop takes a duration above zero, which an empty Ref never has, so there is a
    // movement to dereference here.
    PatternMovement& movement = *m_movements[static_cast<std::size_t>(m_current)];
    if (m_backWards) {
        movement.PlayBackwards(next, m_timeOffset, m_speedMultiplier);
    } else {
        movement.Play(next, m_timeOffset, m_speedMultiplier);
    }
}

void Pattern::StopPattern() {
    if (m_current >= 0 && m_current < static_cast<int>(m_movements.size())) {
        if (PatternMovement* movement = m_movements[static_cast<std::size_t>(m_current)].Get()) {
            // m_current stays put, so a later PlayNext goes on from the following movement.
            movement->Stop(false);
        }
    }
}

}  // namespace QvGameplay
