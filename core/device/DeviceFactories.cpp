/*
 * Plugs two constructors of components into the start-up factories: each stored lambda, when
 * called, adds its component to the host object it is given and returns it as a service-interface
 * reference, so nothing is created here.
 */
#include "core/device/DeviceFactories.h"

#include "core/device/AppDelegateLoudspeaker.h"
#include "core/device/DeviceSettingsManager.h"

namespace QvCore::Device {

void UseDeviceServices(ServiceFactories& factories) {
    factories.appDelegateLoudspeaker = [](engine::GameObject& host) {
        return engine::Ref<Services::IAppDelegateLoudspeaker>(
            host.AddComponent<AppDelegateLoudspeaker>());
    };
    factories.deviceSettingsManager = [](engine::GameObject& host) {
        return engine::Ref<Services::IDeviceSettingsManager>(
            host.AddComponent<DeviceSettingsManager>());
    };
}

}  // namespace QvCore::Device
