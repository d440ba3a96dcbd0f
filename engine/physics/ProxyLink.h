#pragma once

namespace engine::detail {

// A component's pointer to its simulation record. Copying a component (Instantiate) copies its
// settings, never its record: a copy of a link is empty.
template <class Proxy>
class ProxyLink {
public:
    ProxyLink() = default;
    ProxyLink(const ProxyLink&) {}
    ProxyLink& operator=(const ProxyLink&) { return *this; }

    Proxy* Get() const { return m_proxy; }
    void Set(Proxy* proxy) { m_proxy = proxy; }
    explicit operator bool() const { return m_proxy != nullptr; }
    Proxy* operator->() const { return m_proxy; }

private:
    Proxy* m_proxy = nullptr;
};

}  // namespace engine::detail
