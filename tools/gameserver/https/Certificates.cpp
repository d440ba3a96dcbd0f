/*
 * Makes a throwaway certificate authority and a server certificate signed by it, and stores them
 * as PEM files. Make generates both key pairs, has MakeCertificate build and sign the authority
 * first and the server second, then passes the results to WritePem. In is the one place that knows
 * the file names, so Make and Exist agree on them. OpenSSL objects are held by owning pointers, so
 * a throw from Check releases them.
 */
#include "tools/gameserver/https/Certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace gameserver {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("certificates: ") + what);
    }
}

Key MakeKey() {
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    return key;
}

// `certificate` must already hold its public key, since the "hash" key identifier is computed from
// it.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the original still has to be freed here; -1 appends it.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by the issuer (itself when null).
Certificate MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer,
                            EVP_PKEY* issuerKey, long serial, int validDays) {
    Certificate certificate(X509_new(), &X509_free);
    X509* cert = certificate.get();
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), static_cast<long>(validDays) * 24 * 3600);
    X509_set_pubkey(cert, key);
    // This points into the certificate itself, so adding the entry changes its subject directly.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (issuer) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        // Clients match the host they connect to against these names, so an address missing here
        // fails verification.
        AddExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    }
    // Signing comes last because the signature covers every field set above. X509_sign returns the
    // signature's length, hence "> 0".
    Check(X509_sign(cert, issuer ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return certificate;
}

// A private key's file is made owner-only before anything is written to it.
void WritePem(const std::filesystem::path& file, X509* certificate, EVP_PKEY* key) {
    // Exactly one of `certificate` and `key` is expected to be non-null. The mode given to open
    // counts only for a new file, which is why a key's file also gets the fchmod below.
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, certificate ? 0644 : 0600);
    Check(descriptor >= 0, "writing a PEM file");
    if (key) {
        ::fchmod(descriptor, 0600);
    }
    // From here the stream owns the descriptor; if fdopen fails, it must be closed by hand before
    // Check throws.
    FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) {
        ::close(descriptor);
    }
    Check(stream != nullptr, "writing a PEM file");
    const bool ok =
        certificate ? PEM_write_X509(stream, certificate) == 1
                    : PEM_write_PrivateKey(stream, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Closing before the check frees the stream even when encoding failed, and fclose also reports
    // data that could not be flushed, as on a full disk.
    const bool closed = std::fclose(stream) == 0;
    Check(ok && closed, "PEM encoding");
}

}  // namespace

Certificates Certificates::Make(const std::filesystem::path& folder, const std::string& prefix,
                                int validDays) {
    // The authority's key is never written and is gone when Make returns, so nothing more can be
    // signed under this authority. `folder` must already exist.
    const Key caKey = MakeKey();
    const Certificate ca = MakeCertificate(caKey.get(), (prefix + " local CA").c_str(), nullptr,
                                           nullptr, 1, validDays);
    const Key serverKey = MakeKey();
    // Both certificates carry the same issuer name, so their serials, 1 and 2, must differ.
    const Certificate server =
        MakeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, validDays);
    Certificates files = In(folder, prefix);
    WritePem(files.caFile, ca.get(), nullptr);
    WritePem(files.serverCert, server.get(), nullptr);
    WritePem(files.serverKey, nullptr, serverKey.get());
    return files;
}

Certificates Certificates::In(const std::filesystem::path& folder, const std::string& prefix) {
    return {folder / (prefix + "-ca.pem"), folder / (prefix + "-server.pem"),
            folder / (prefix + "-server-key.pem")};
}

bool Certificates::Exist() const {
    // The error_code overloads do not throw; a path that cannot be examined counts as missing.
    std::error_code ignored;
    return std::filesystem::exists(caFile, ignored) &&
           std::filesystem::exists(serverCert, ignored) &&
           std::filesystem::exists(serverKey, ignored);
}

}  // namespace gameserver
