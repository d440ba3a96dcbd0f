#pragma once

#include <string>

#include "core/CoreTest.h"
#include "core/device/DesktopPlugins.h"
#include "core/device/DeviceSettingsManager.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/DeviceTestSupport.h"

namespace core_test {

// A fresh engine with a device of fixed values and the desktop plug-ins, their language "en-GB".
class DeviceServicesTest : public CoreTest {
protected:
    DeviceServicesTest()
        : device(GetEngine().AddSystem<engine::DeviceSystem>(device_test::TestDeviceInfo())) {
        InstallPlugins({});
    }

    void InstallPlugins(QvCore::Device::DesktopPluginOptions options) {
        if (!options.languageTag) {
            options.languageTag = "en-GB";
        }
        plugins = QvCore::Device::DesktopPlugins::Install(device, std::move(options));
    }

    // The manager on its own object named "DeviceSettingsManager".
    QvCore::Device::DeviceSettingsManager* AddDeviceSettingsManager() {
        return engine::GameObject::Create(QvCore::Device::DeviceSettingsManager::OBJECT_NAME)
            ->AddComponent<QvCore::Device::DeviceSettingsManager>();
    }

    void SendNative(std::string object, std::string method, std::string argument) {
        device.GetMessages().Send({std::move(object), std::move(method), std::move(argument)});
    }

    engine::DeviceSystem& device;
    QvCore::Device::DesktopPlugins plugins;
};

}  // namespace core_test
