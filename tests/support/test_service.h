#pragma once
// A real HTTP server on loopback for tests: fixed answers by path, a count of requests.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class TestService {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  TestService();
  ~TestService();
  const std::string& url() const { return url_; }
  void Set(const std::string& path, Answer answer);
  // Paths (with query) requested so far, in order.
  std::vector<std::string> requests() const;
  int count(const std::string& path) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::string url_;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> requests_;
};

}  // namespace testing_support
