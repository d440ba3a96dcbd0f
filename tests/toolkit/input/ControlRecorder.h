#pragma once

#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "toolkit/input/Controllables.h"

namespace toolkit_test {

// A controlled object for every control kind: counts starts and stops, keeps the offsets.
class ControlRecorder : public engine::Behaviour,
                        public QvGameplay::IDragControllable,
                        public QvGameplay::IOffsetControllable,
                        public QvGameplay::IJoyControllable {
    ENGINE_COMPONENT(ControlRecorder, "Tests.ControlRecorder")
public:
    ControlRecorder() = default;
    ControlRecorder(const ControlRecorder&) = default;

    void ControlChanged(engine::Vector2 offset) override { offsets.push_back(offset); }
    void ControlStop() override { ++stops; }
    void ControlStart() override { ++starts; }

    int starts = 0;
    int stops = 0;
    std::vector<engine::Vector2> offsets;
};

// Offsets compared to a precision that survives pixel arithmetic in floats.
MATCHER_P2(OffsetNear, x, y, "") {
    return std::abs(arg.x - x) < 1e-4f && std::abs(arg.y - y) < 1e-4f;
}

}  // namespace toolkit_test
