#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/net/HttpTransport.h"

namespace engine {

struct CurlTransportOptions {
    // A PEM file of extra trusted certificates (a test or local CA), added to the system's.
    std::optional<std::filesystem::path> extraCaFile;
};

// HTTP(S) through libcurl's multi interface, driven by Poll on the main thread: no thread of its
// own. Peer and host verification are always on; redirects are followed only when the request
// asks, and never to another scheme than http or https (https alone for httpsOnly requests).
class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(CurlTransportOptions options = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    HttpTransferId Start(HttpRequest request, HttpCompletion completion,
                         HttpProgressCallback progress = {}) override;
    void Abort(HttpTransferId transfer) override;
    void Poll() override;
    std::size_t ActiveTransfers() const override { return m_transfers.size(); }

    // Blocks until a transfer has socket activity or `milliseconds` have passed (tools and
    // tests that have nothing else to do while waiting for an answer).
    void WaitForActivity(int milliseconds);

    struct Transfer;
    class CertificateList;

private:
    void Finish(HttpTransferId id, int curlResult);
    void ReportProgress();

    CurlTransportOptions m_options;
    std::shared_ptr<const CertificateList> m_extraCertificates;
    void* m_multi;
    HttpTransferId m_nextId = 1;
    std::map<HttpTransferId, std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace engine
