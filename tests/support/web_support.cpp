/*
 * Compresses bodies with zlib, issues certificates with OpenSSL and swaps environment variables
 * for the length of a scope. Both the authority and its server certificates go through the same
 * path: NewCertificate fills in the common fields, AddExtension adds what sets the two kinds
 * apart, Sign closes the certificate and WriteFile stores it as PEM. The authority keeps its key
 * and certificate in memory, since each later IssueServer call signs with them. Failures that are
 * checked surface as std::runtime_error.
 */
#include "support/web_support.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

std::string Gzip(const std::string& body) {
  z_stream z{};
  // 15 window bits, plus 16: the gzip wrapper.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("Gzip: deflateInit2");
  // deflateBound gives the largest size the result can take, so a single deflate call with
  // Z_FINISH is enough and no output loop is needed.
  std::string out(deflateBound(&z, static_cast<uLong>(body.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = static_cast<uInt>(body.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&z, Z_FINISH);
  // Cuts the buffer from the worst-case size down to the bytes really written. The result is
  // tested only after deflateEnd, so the stream is released on failure too.
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("Gzip: deflate");
  return out;
}

namespace {

// The header keeps these handles as void pointers, so that its users need no OpenSSL headers; Key
// and Cert turn them back.
EVP_PKEY* Key(void* key) { return static_cast<EVP_PKEY*>(key); }
X509* Cert(void* cert) { return static_cast<X509*>(cert); }

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("PrivateAuthority: ") + what);
}

// Builds the extension from OpenSSL's text form of its value. The context names issuer and subject
// because key identifiers are computed from those certificates.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr, "extension");
  // X509_add_ext stores a copy, at the end for position -1, so the extension made here still has
  // to be freed.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, issued by `issuer` (itself when none); signed
// once its extensions are added.
X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer) {
  // Shared by all certificates of the process, so that two from the same issuer do not carry the
  // same serial number.
  static long serial = 1;
  X509* cert = X509_new();
  Check(cert != nullptr, "X509_new");
  // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
  // Valid from an hour ago, which tolerates small clock differences, until seven days from now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                             -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : cert;
  // The subject identifier has to come first: in a self-signed certificate the authority
  // identifier is taken from this very extension.
  AddExtension(cert, signer, NID_subject_key_identifier, "hash");
  AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
  return cert;
}

void Sign(X509* cert, EVP_PKEY* key) { Check(X509_sign(cert, key, EVP_sha256()) > 0, "X509_sign"); }

template <class Write>
void WriteFile(const std::string& path, Write write) {
  FILE* f = std::fopen(path.c_str(), "w");
  Check(f != nullptr, "cannot write a file");
  bool ok = write(f);
  std::fclose(f);
  Check(ok, "PEM write");
}

}  // namespace

PrivateAuthority::PrivateAuthority(const std::string& folder)
    : folder_(folder), caFile_(folder + "/authority.pem"), caDir_(folder + "/authorities") {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "key");
  key_ = key;
  X509* cert = NewCertificate(key, "qv test authority", nullptr);
  cert_ = cert;
  AddExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  Sign(cert, key);
  WriteFile(caFile_, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
  std::filesystem::create_directories(caDir_);
  char hashName[32];
  // OpenSSL looks up an authority in a certificate directory by its subject hash, as eight hex
  // digits and a counter; ".0" is the first with that hash.
  std::snprintf(hashName, sizeof hashName, "%08lx.0", X509_subject_name_hash(cert));
  WriteFile(caDir_ + "/" + hashName, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
}

PrivateAuthority::~PrivateAuthority() {
  X509_free(Cert(cert_));
  EVP_PKEY_free(Key(key_));
}

PrivateAuthority::ServerFiles PrivateAuthority::IssueServer(const std::string& name,
                                                            const std::vector<std::string>& hosts) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "key");
  X509* cert = NewCertificate(key, hosts.empty() ? name : hosts.front(), Cert(cert_));
  std::string names;
  for (const std::string& host : hosts) {
    bool address = host.find_first_not_of("0123456789.") == std::string::npos;
    names += (names.empty() ? "" : ",") + std::string(address ? "IP:" : "DNS:") + host;
  }
  AddExtension(cert, Cert(cert_), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(cert, Cert(cert_), NID_key_usage, "critical,digitalSignature,keyEncipherment");
  AddExtension(cert, Cert(cert_), NID_ext_key_usage, "serverAuth");
  if (!names.empty()) AddExtension(cert, Cert(cert_), NID_subject_alt_name, names);
  // Signed with the authority's key, not the server's own, and after the last extension, because
  // the signature covers them all.
  Sign(cert, Key(key_));
  ServerFiles files{folder_ + "/" + name + ".pem", folder_ + "/" + name + ".key"};
  WriteFile(files.certificate, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
  WriteFile(files.key, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  X509_free(cert);
  EVP_PKEY_free(key);
  return files;
}

ScopedEnvironment::ScopedEnvironment(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  // Copied before the variable changes, as setenv may invalidate the pointer from getenv. A
  // variable that was set but empty is kept apart from one that was not set.
  if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  if (value)
    setenv(name_.c_str(), value->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

// Puts back the value found at construction, so nested objects for one variable must end in
// reverse order.
ScopedEnvironment::~ScopedEnvironment() {
  if (saved_)
    setenv(name_.c_str(), saved_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace testing_support
