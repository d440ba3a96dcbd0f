#pragma once

#include "engine/runtime/EngineSystem.h"

namespace app {

// Turns SIGINT and SIGTERM into an orderly quit at the next frame.
class QuitOnSignal final : public engine::EngineSystem {
public:
    QuitOnSignal();
    void BeginFrame() override;
};

}  // namespace app
