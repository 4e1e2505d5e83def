#pragma once
// A real HTTP server on loopback, written on plain sockets so that it can misbehave the way a
// network does: answers by path, and per answer a fault in the middle of its body (the
// connection reset, or the rest held back until the test lets it go), a body that drips, or no
// answer at all. Records every request.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FaultService {
 public:
  enum class Fault {
    None,
    ResetMidBody,  // headers and half the body, then a reset (RST)
    HoldMidBody,   // headers and half the body, then the rest once ReleaseOne() lets it go
    Silent,        // the request is read and never answered while the service runs
    Drip,          // headers with the whole length, then dripBytes of the body every dripMs
  };
  struct Answer {
    int status = 200;
    std::string body;
    Fault fault = Fault::None;
    size_t dripBytes = 1;
    int dripMs = 1;
  };

  FaultService();
  ~FaultService();
  FaultService(const FaultService&) = delete;
  FaultService& operator=(const FaultService&) = delete;

  const std::string& url() const { return url_; }
  void Set(const std::string& path, Answer answer);
  // Forgets every answer and every request recorded.
  void Reset();
  // Request targets (path and query) in order of arrival.
  std::vector<std::string> requests() const;
  // Requests of a path, the query left out.
  int count(const std::string& path) const;
  // Lets one held answer (the oldest waiting, or the next to come) send the rest of its body.
  void ReleaseOne();
  // Held answers waiting now.
  int held() const;

 private:
  void AcceptLoop();
  void Serve(int fd);

  int listener_ = -1;
  std::string url_;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  int releases_ = 0;
  int held_ = 0;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
};

}  // namespace testing_support
