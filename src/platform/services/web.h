#pragma once
// Web requests over real HTTP, driven by the engine's frame: a request starts when it is made
// and advances only inside WebSystem::Poll(), so nothing blocks and no thread is involved.
// Completion is seen on a later frame than the one that made the request.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Trace;
class WebSystem;

// Fields of an application/x-www-form-urlencoded body, sent in the order they were added.
struct WebForm {
  std::vector<std::pair<std::string, std::string>> fields;
  void AddField(std::string key, std::string value);
};

// One request. The system keeps it alive while it runs; the caller keeps it alive while it
// reads it. It outlives its WebSystem safely: it then reads as aborted.
class WebRequest {
 public:
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  // Finished, with success or error.
  bool isDone() const { return done_; }
  // Bytes received over Content-Length when the length is known, else 0; 1 once done.
  float downloadProgress() const;
  // Empty on success.
  const std::string& error() const { return error_; }
  // 0 when no response arrived.
  long responseCode() const { return responseCode_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  const std::vector<uint8_t>& bytes() const { return body_; }
  // Frees the body; a running request is aborted and ends with error "Request aborted".
  void Dispose();

 private:
  friend class WebSystem;
  WebRequest(WebSystem* system, std::string method, std::string url);

  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);

  WebSystem* system_;  // null once finished or once the system is gone
  std::string method_;
  std::string url_;
  void* easy_ = nullptr;  // the curl easy handle while running
  bool attached_ = false;
  std::string startError_;  // a failure found while setting up, reported at the first Poll
  std::string postBody_;
  std::vector<char> errorBuffer_;
  std::string reason_;
  int64_t contentLength_ = -1;
  bool done_ = false;
  std::string error_;
  long responseCode_ = 0;
  std::vector<uint8_t> body_;
};

class WebSystem {
 public:
  explicit WebSystem(Trace* trace);
  WebSystem(const WebSystem&) = delete;
  WebSystem& operator=(const WebSystem&) = delete;
  // Aborts everything still running, without trace lines: the trace may already be gone.
  ~WebSystem();

  std::shared_ptr<WebRequest> Get(const std::string& url);
  std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form);

  // Non-blocking; advances transfers and finishes those that ended. Once per frame.
  void Poll();
  // Requests in flight.
  bool busy() const { return !running_.empty(); }
  // Idles until the network has something for Poll, at most the given time; returns at once
  // when there is nothing to wait for.
  void WaitForActivity(int maxMilliseconds);

  // While unreachable, every request in flight fails at the next Poll with
  // "Cannot connect to destination host".
  void SetReachable(bool reachable) { reachable_ = reachable; }
  bool reachable() const { return reachable_; }

 private:
  friend class WebRequest;

  std::shared_ptr<WebRequest> Start(std::shared_ptr<WebRequest> request);
  // Takes a request out of the running set and releases its transfer.
  void Detach(WebRequest* request);
  void Finish(const std::shared_ptr<WebRequest>& request, int curlResult);
  void Fail(const std::shared_ptr<WebRequest>& request, const std::string& error);
  void Complete(const std::shared_ptr<WebRequest>& request, std::string error);
  void Abort(WebRequest* request);

  Trace* trace_;
  void* multi_ = nullptr;  // the curl multi handle
  bool reachable_ = true;
  std::vector<std::shared_ptr<WebRequest>> running_;
};

}  // namespace eng
