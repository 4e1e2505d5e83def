#pragma once
// What tests need to play real servers as they are met behind web servers and content
// networks: a body compressed as such a server sends it, a private certificate authority with
// a server certificate it signs, and the process environment changed for a while.
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// `body` in the gzip format of "Content-Encoding: gzip".
std::string Gzip(const std::string& body);

// A certificate authority of the test's own and server certificates it signs, as PEM files in
// a folder: what a staging service with a private authority presents.
class PrivateAuthority {
 public:
  struct ServerFiles {
    std::string certificate;
    std::string key;
  };

  // The authority's certificate goes to caFile() and, under its hash name, into caDir().
  explicit PrivateAuthority(const std::string& folder);
  ~PrivateAuthority();
  PrivateAuthority(const PrivateAuthority&) = delete;
  PrivateAuthority& operator=(const PrivateAuthority&) = delete;

  const std::string& caFile() const { return caFile_; }  // for SSL_CERT_FILE
  const std::string& caDir() const { return caDir_; }    // for SSL_CERT_DIR
  // A server certificate for these names ("127.0.0.1", "localhost", ...), signed by the
  // authority, and its key; `name` tells the files apart.
  ServerFiles IssueServer(const std::string& name, const std::vector<std::string>& hosts);

 private:
  std::string folder_;
  std::string caFile_;
  std::string caDir_;
  void* key_ = nullptr;   // EVP_PKEY
  void* cert_ = nullptr;  // X509
};

// Sets an environment variable (or removes it, for nullopt) until it goes out of scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, std::optional<std::string> value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace testing_support
