/*
 * Runs HTTP transfers on one libcurl multi handle. Start fills a heap-allocated Transfer and adds
 * its easy handle to the multi handle. Poll lets libcurl move data, during which Write and
 * Progress only store into the Transfer, then reports progress and finishes the transfers that
 * ended. The caller's callbacks thus run outside libcurl and may change the transfer map. libcurl
 * keeps raw pointers into each Transfer, so its address and its request must stay put until the
 * easy handle has left the multi handle.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Global setup has to come before other libcurl use and is done once per process, however many
// transports are made.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// The certificates of a PEM file, each owned (freed with the list).
class CurlTransport::CertificateList {
public:
    CertificateList() = default;
    explicit CertificateList(const std::filesystem::path& file) {
        FILE* stream = std::fopen(file.c_str(), "rb");
        if (!stream) {
            Log::Error("HTTP: cannot read the CA file " + file.string());
            return;
        }
        // PEM_read_X509 gives null at the end of the file and also at an entry it cannot parse, so
        // the list holds the certificates up to that point.
        while (X509* certificate = PEM_read_X509(stream, nullptr, nullptr, nullptr)) {
            m_certificates.push_back(certificate);
        }
        std::fclose(stream);
        // An unreadable or empty file is logged, not thrown: the transport then works with the
        // system's certificates alone.
        if (m_certificates.empty()) {
            Log::Error("HTTP: no certificate in the CA file " + file.string());
        }
    }
    ~CertificateList() {
        for (X509* certificate : m_certificates) {
            X509_free(certificate);
        }
    }
    // A copy would free the same certificates twice.
    CertificateList(const CertificateList&) = delete;
    CertificateList& operator=(const CertificateList&) = delete;

    void AddTo(SSL_CTX* context) const {
        X509_STORE* store = SSL_CTX_get_cert_store(context);
        for (X509* certificate : m_certificates) {
            // The store takes its own reference, so the list still frees its own and can serve
            // many contexts.
            X509_STORE_add_cert(store, certificate);
        }
    }

private:
    std::vector<X509*> m_certificates;
};

namespace {

// libcurl calls this while it sets up a TLS context, after loading its usual CAs, so these
// certificates add to them.
CURLcode AddExtraCertificates(CURL*, void* sslContext, void* certificates) {
    static_cast<const CurlTransport::CertificateList*>(certificates)
        ->AddTo(static_cast<SSL_CTX*>(sslContext));
    return CURLE_OK;
}

}  // namespace

// One request with the state libcurl writes to while it runs. Whoever destroys it must first take
// the easy handle out of the multi handle, as the destructor cleans that handle up.
struct CurlTransport::Transfer {
    HttpTransferId id = 0;
    CURL* easy = nullptr;
    // libcurl does not copy this list, so it is kept until the transfer is destroyed.
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpCompletion completion;
    HttpProgressCallback progress;
    std::string received;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpProgress progressNow;
    // The values last handed to the progress callback; ReportProgress compares progressNow with
    // them.
    HttpProgress progressReported;
    // Tells Finish that the transfer was stopped here over its size, since libcurl only reports a
    // generic write or callback error.
    bool bodyTooLarge = false;
    // Shared ownership keeps the list alive for the raw pointer given to libcurl in Configure.
    std::shared_ptr<const CertificateList> extraCertificates;

    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::uint64_t limit = transfer->request.maxBodyBytes;
        // Checked before appending, so received never exceeds the limit: with a limit of 10 and 8
        // bytes held, 2 more are taken and 3 more end the transfer.
        if (limit != 0 && transfer->received.size() + size * count > limit) {
            transfer->bodyTooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer->received.append(data, size * count);
        return size * count;
    }

    static int Progress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t,
                        curl_off_t) {
        auto* transfer = static_cast<Transfer*>(self);
        transfer->progressNow = {static_cast<std::uint64_t>(downloadNow),
                                 static_cast<std::uint64_t>(downloadTotal)};
        // An announced length past the limit ends the transfer before its body arrives.
        const std::uint64_t limit = transfer->request.maxBodyBytes;
        // An unknown length arrives as 0 and passes; Write then enforces the limit on the bytes
        // themselves.
        if (limit != 0 && transfer->progressNow.total > limit) {
            transfer->bodyTooLarge = true;
            // Any non-zero result makes libcurl abort the transfer.
            return 1;
        }
        return 0;
    }

    // Compares without regard to case, but lower-cases only the request's side, so lowerName must
    // already be lower case.
    bool HasHeader(std::string_view lowerName) const {
        for (const auto& [name, value] : request.headers) {
            if (name.size() == lowerName.size() &&
                std::equal(name.begin(), name.end(), lowerName.begin(),
                           [](char a, char b) { return std::tolower(a) == b; })) {
                return true;
            }
        }
        return false;
    }

    // Needs request and extraCertificates in place, since libcurl is given pointers into them.
    void Configure() {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        const char* protocols = request.httpsOnly ? "https" : "http,https";
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
        // Redirects have their own protocol list; without this line an httpsOnly request could be
        // redirected to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        // Keeps libcurl from using signals for its time-outs, which would affect the whole
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(HttpRequest::kMaxRedirects));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Milliseconds: the default 60.0 seconds becomes 60000.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(request.timeoutSeconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // libcurl calls the progress function only when this is switched off.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        // Lets Poll get from a finished easy handle back to its Transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (extraCertificates) {
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCertificates);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, extraCertificates.get());
        }
        ConfigureMethod();
        ConfigureHeaders();
    }

    void ConfigureMethod() {
        if (request.method == "HEAD") {
            // Tells libcurl to expect no body; merely renaming the method would leave it waiting
            // for one.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (request.method == "GET" && !request.body) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            // The buffer must outlive this call because POSTFIELDS is not copied. Nothing has been
            // received yet, so received serves as an empty body that lives as long as the
            // transfer.
            const std::string& body = request.body ? *request.body : received;  // empty
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
            // The POST options fix the method as POST, so another one, such as PUT or a GET with a
            // body, replaces the name here.
            if (request.method != "POST") {
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
        }
    }

    void ConfigureHeaders() {
        for (const auto& [name, value] : request.headers) {
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        // No content type but the caller's, and no "100 continue" round trip.
        if (!HasHeader("content-type")) {
            // A name with a colon and no value makes libcurl leave out the header it would
            // otherwise add.
            headers = curl_slist_append(headers, "Content-Type:");
        }
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
};

CurlTransport::CurlTransport(CurlTransportOptions options) : m_options(std::move(options)) {
    InitialiseCurlOnce();
    if (m_options.extraCaFile) {
        m_extraCertificates = std::make_shared<CertificateList>(*m_options.extraCaFile);
    }
    m_multi = curl_multi_init();
}

// Handles leave the multi handle before they are cleaned up, and the multi handle goes last.
// Completions of open transfers do not run.
CurlTransport::~CurlTransport() {
    for (auto& [id, transfer] : m_transfers) {
        curl_multi_remove_handle(Multi(m_multi), transfer->easy);
    }
    m_transfers.clear();
    curl_multi_cleanup(Multi(m_multi));
}

HttpTransferId CurlTransport::Start(HttpRequest request, HttpCompletion completion,
                                    HttpProgressCallback progress) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        throw std::runtime_error("HTTP: libcurl could not make a transfer");
    }
    // Ids start at 1, which leaves 0 to name no transfer.
    transfer->id = m_nextId++;
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);
    transfer->progress = std::move(progress);
    transfer->extraCertificates = m_extraCertificates;
    transfer->Configure();
    // On refusal the Transfer is destroyed by the throw, before it has entered the map.
    if (curl_multi_add_handle(Multi(m_multi), transfer->easy) != CURLM_OK) {
        throw std::runtime_error("HTTP: libcurl refused the transfer to " + transfer->request.url);
    }
    const HttpTransferId id = transfer->id;
    m_transfers.emplace(id, std::move(transfer));
    return id;
}

void CurlTransport::Abort(HttpTransferId transfer) {
    const auto found = m_transfers.find(transfer);
    if (found == m_transfers.end()) {
        return;
    }
    curl_multi_remove_handle(Multi(m_multi), found->second->easy);
    m_transfers.erase(found);
}

void CurlTransport::Poll() {
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    // Ids are collected first because finishing a transfer removes its handle, which invalidates
    // libcurl's message, and because callbacks may abort others in the list.
    std::vector<std::pair<HttpTransferId, int>> done;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued)) {
        if (message->msg == CURLMSG_DONE) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            done.emplace_back(transfer->id, static_cast<int>(message->data.result));
        }
    }
    // Comes before the completions, so a transfer's last progress is heard before its answer.
    ReportProgress();
    for (const auto& [id, result] : done) {
        Finish(id, result);
    }
}

// Only waits; Poll must follow to move data and run callbacks. With no transfers open it waits the
// full time.
void CurlTransport::WaitForActivity(int milliseconds) {
    int ready = 0;
    curl_multi_poll(Multi(m_multi), nullptr, 0, milliseconds, &ready);
}

void CurlTransport::ReportProgress() {
    std::vector<std::pair<HttpTransferId, HttpProgress>> changed;
    for (auto& [id, transfer] : m_transfers) {
        const HttpProgress& now = transfer->progressNow;
        // Both sides start at 0 of 0, so nothing is reported until bytes or a length arrive.
        // Several updates within one Poll give one report.
        if (transfer->progress && (now.received != transfer->progressReported.received ||
                                   now.total != transfer->progressReported.total)) {
            transfer->progressReported = now;
            changed.emplace_back(id, now);
        }
    }
    // A callback may abort any transfer: look each one up again.
    for (const auto& [id, progress] : changed) {
        const auto found = m_transfers.find(id);
        if (found != m_transfers.end()) {
            // A copy, because the callback may abort its own transfer and so destroy the stored
            // function while it runs.
            HttpProgressCallback callback = found->second->progress;
            callback(progress);
        }
    }
}

void CurlTransport::Finish(HttpTransferId id, int curlResult) {
    const auto found = m_transfers.find(id);
    // A progress callback in the same Poll may have aborted it.
    if (found == m_transfers.end()) {
        return;
    }
    // Taken out of the map before the completion runs, so the callback no longer counts it as
    // active and can start or abort others freely.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    m_transfers.erase(found);
    curl_multi_remove_handle(Multi(m_multi), transfer->easy);

    HttpResponse response;
    // OK means that an answer arrived, whatever its status: a 404 comes back as status 404 with
    // its body and no error. On failure the status stays 0 and a partial body is dropped.
    if (curlResult == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer->received);
    } else if (transfer->bodyTooLarge) {
        response.error = "the answer is larger than " +
                         std::to_string(transfer->request.maxBodyBytes) + " bytes";
    } else {
        // libcurl's detailed text may be empty; the general text for the code then stands in.
        response.error = transfer->errorText[0] != '\0'
                             ? std::string(transfer->errorText)
                             : std::string(curl_easy_strerror(static_cast<CURLcode>(curlResult)));
    }
    if (transfer->completion) {
        transfer->completion(std::move(response));
    }
}

}  // namespace engine
