#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// What goes wrong with one request.
struct Fault {
    enum class Kind {
        Status,    // answered with `status` (a success code still runs the endpoint)
        Hold,      // no answer until the test releases it, then the endpoint's answer
        Truncate,  // the endpoint's answer cut to half its length
        Garbage,   // a body that is not JSON, with status 200
        Drop,      // the connection closes after the status line, before the body
    };

    Kind kind = Kind::Status;
    int status = 0;

    // `code` from 200 to 599.
    static Fault Status(int code);
    static Fault Hold() { return {Kind::Hold, 0}; }
    static Fault Truncate() { return {Kind::Truncate, 0}; }
    static Fault Garbage() { return {Kind::Garbage, 0}; }
    static Fault Drop() { return {Kind::Drop, 0}; }
};

// A fault for the requests whose path starts with `path` ("/users", "/games-settings", or
// the analytics path); an empty path matches every request.
struct FaultRule {
    std::string path;
    Fault fault;
    // How many matching requests get the fault; 0 or less: every one.
    int times = 1;
};

// The faults a test chose, first matching rule first. Any thread.
class FaultPlan {
public:
    void Add(FaultRule rule);
    void Clear();
    // The fault for a request to `path`, counting the rule's use; none when no rule matches.
    std::optional<Fault> Take(const std::string& path);

private:
    std::mutex m_mutex;
    std::vector<FaultRule> m_rules;
};

// Where held requests wait. Any thread.
class HoldGate {
public:
    // Blocks until the requests held at the time are released, or the gate is closed.
    void Wait();
    std::size_t Held() const;
    // The requests held now go on.
    void ReleaseAll();
    // Every request held now or later goes on at once (the server is stopping).
    void Close();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_held = 0;
    std::uint64_t m_releases = 0;
    bool m_closed = false;
};

}  // namespace gameserver
