#pragma once

#include "core/startup/ServiceFactories.h"

namespace QvCore::Device {

// Fills the start-up factories of the native event relay and the device-settings manager with
// this folder's components.
void UseDeviceServices(ServiceFactories& factories);

}  // namespace QvCore::Device
