#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// PEM files of one certificate authority made at test time, and of a server certificate it
// signed for 127.0.0.1 and localhost, written into `folder` under names starting with `prefix`.
struct TestCertificates {
    std::filesystem::path caFile;      // the authority's certificate: what a client trusts
    std::filesystem::path serverCert;  // the server's certificate
    std::filesystem::path serverKey;   // the server's private key

    // Throws std::runtime_error when OpenSSL fails.
    static TestCertificates Make(const std::filesystem::path& folder, const std::string& prefix);
};

}  // namespace testing_support
