#pragma once

#include <filesystem>
#include <string>

namespace gameserver {

// PEM files of one certificate authority and of a server certificate it signed for 127.0.0.1
// and localhost, made with OpenSSL: what the local game server presents and what a client is
// told to trust.
struct Certificates {
    std::filesystem::path caFile;      // the authority's certificate: what a client trusts
    std::filesystem::path serverCert;  // the server's certificate
    std::filesystem::path serverKey;   // the server's private key (owner-only)

    // The three files `<prefix>-ca.pem`, `<prefix>-server.pem` and `<prefix>-server-key.pem`
    // in `folder`. A new authority every call; both certificates are valid from an hour ago
    // for `validDays`. Throws std::runtime_error when OpenSSL or a file write fails.
    static Certificates Make(const std::filesystem::path& folder, const std::string& prefix,
                             int validDays = 7);
    // The file names Make writes, whether or not they exist.
    static Certificates In(const std::filesystem::path& folder, const std::string& prefix);
    // Whether all three files exist.
    bool Exist() const;
};

}  // namespace gameserver
