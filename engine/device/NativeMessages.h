#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// A native plug-in's message: the name of the receiving scene object, the method's name and at
// most one text argument.
struct NativeMessage {
    std::string objectName;
    std::string method;
    std::optional<std::string> argument;
};

// A component that takes native messages sent to its object.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // Runs `method`; false when this receiver has no method of that name.
    virtual bool ReceiveNativeMessage(const std::string& method,
                                      const std::optional<std::string>& argument) = 0;
};

// Carries native messages to scene objects. A message goes out at the start of the first frame
// that begins after it was sent, to exactly one object: the oldest (first created) active object
// of the loaded scenes with that name; there every MessageReceiver with that method runs it.
// Only allowed (object, method) pairs are delivered; others, and messages whose object is not
// there, are dropped with a warning. Send is safe from any thread; the rest is main thread.
class NativeMessages {
public:
    // The plug-ins may call `method` on objects named `objectName`.
    void Allow(const std::string& objectName, const std::string& method);
    bool IsAllowed(const std::string& objectName, const std::string& method) const;

    void Send(NativeMessage message);
    // The messages sent so far, in order; the device system calls this at the start of a frame.
    void DeliverPending();
    std::size_t PendingCount() const;

private:
    void Deliver(const NativeMessage& message) const;

    std::set<std::pair<std::string, std::string>> m_allowed;
    mutable std::mutex m_pendingLock;
    std::vector<NativeMessage> m_pending;
};

// The oldest active object of the loaded scenes with this name, or nullptr.
GameObject* FindOldestActiveObjectNamed(const std::string& name);

}  // namespace engine
