#pragma once

#include "services/unittest/QvUnitTestRegistry.h"

namespace unittests {

// Edit-mode checks of the codecs and of the stepped frame clock (one reports three frames
// later), and a play-mode codec check in the same group, which the tool does not run.
void RegisterPassingSamples(QvCore::UnitTest::QvUnitTestRegistry& registry);
// A test that reports a failure, between two that pass.
void RegisterFailingSamples(QvCore::UnitTest::QvUnitTestRegistry& registry);

}  // namespace unittests
