/*
 * Leaves the rounding to printf, so the last of the eight places is rounded.
 */
#include "services/attribution/AttributionFormat.h"

#include <cstdio>

namespace QvAttribution::Attribution {

std::string FixedDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

}  // namespace QvAttribution::Attribution
