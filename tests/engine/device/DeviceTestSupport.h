/*
 * Provides what the device tests share: an engine whose device system reports fixed values, and a
 * component that logs the native messages it accepts. DeviceTest adds the system while it is being
 * constructed, so a derived fixture can already use device in its own constructor.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/device/DeviceSystem.h"
#include "engine/device/NativeMessages.h"
#include "support/EngineTest.h"

namespace device_test {

// Fixed device values, so that no test reads the host.
inline engine::DeviceInfo TestDeviceInfo() {
    engine::DeviceInfo info;
    info.uniqueIdentifier = "test-device";
    info.model = "Test Phone";
    info.operatingSystem = "Test OS 1";
    info.processorType = "Test CPU";
    info.processorCount = 4;
    info.systemMemorySize = 2048;
    return info;
}

// An engine with a device system of TestDeviceInfo.
class DeviceTest : public testing_support::EngineTest {
protected:
    DeviceTest() : device(GetEngine().AddSystem<engine::DeviceSystem>(TestDeviceInfo())) {}
    engine::DeviceSystem& device;
};

// Logs "name.method(argument)" ("name.method()" without one) for the methods it knows.
class MessageLog final : public engine::Behaviour, public engine::MessageReceiver {
    ENGINE_COMPONENT(MessageLog, "Tests.MessageLog")
public:
    MessageLog(testing_support::CallLog* log, std::string name, std::string method)
        : m_log(log), m_name(std::move(name)), m_method(std::move(method)) {}

    bool ReceiveNativeMessage(const std::string& method,
                              const std::optional<std::string>& argument) override {
        // False tells the caller that this receiver does not handle the method; nothing is logged
        // and the callback is not run.
        if (method != m_method) {
            return false;
        }
        // The entry is logged before onReceive runs, so anything the callback logs comes after it.
        m_log->Add(m_name + "." + method + "(" + argument.value_or("") + ")");
        if (onReceive) {
            onReceive();
        }
        return true;
    }

    std::function<void()> onReceive;

private:
    // Not owned and used without a null check, so the log must outlive this component.
    testing_support::CallLog* m_log;
    std::string m_name;
    std::string m_method;
};

}  // namespace device_test
