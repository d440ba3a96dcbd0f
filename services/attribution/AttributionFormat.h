#pragma once

#include <string>

namespace QvAttribution::Attribution {

// The value with exactly eight decimals ("1.50000000"), as the attribution SDK's amounts and
// scores are written.
std::string FixedDecimals(double value);

}  // namespace QvAttribution::Attribution
