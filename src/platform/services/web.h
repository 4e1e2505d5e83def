#pragma once
// Web requests over real HTTP, driven by the engine's frame: a request starts when it is made
// and advances only inside WebSystem::Poll(), so nothing blocks and no thread is involved.
// Completion is seen on a later frame than the one that made the request.
//
// Answers are asked for with every encoding the transfer can decode and reach the caller
// decoded; sizes and caps count decoded bytes. Only a final 2xx status is a success: any
// other ends the request with an error naming the protocol version, the code and the reason.
//
// Limits, all on the simulated clock the system is given (the frame's time), so that a test
// steps through them instead of waiting:
// - a request not connected after kConnectTimeoutSeconds ends with kConnectTimedOut;
// - a connected request that receives no byte for kStallTimeoutSeconds ends with kStalled;
// - an answer held in memory (Get, Post) must be complete kAnswerDeadlineSeconds after its
//   start, else it ends with kAnswerTimedOut, and may be at most kMaxBodyBytes long (the
//   service's small answers); a longer one ends the request with kTooLarge;
// - a download to a file (GetToFile) has the cap its caller gives instead: its body goes to
//   the file as it arrives and is never held in memory; it must receive
//   kMinDownloadBytesPerSecond on average over every kSpeedWindowSeconds from its start, else it
//   ends with kTooSlow;
// - at most kMaxRedirects redirects; http may lead to https, https never to http
//   (kRedirectToHttp); only http and https are spoken.
// Certificates are always checked, against the system's trust store or the one SSL_CERT_FILE
// and SSL_CERT_DIR name, read when the system is made.
// While the network is unreachable a new request fails at the next Poll with kUnreachable; a
// request already open stalls (nothing moves) and resumes when the network returns, or ends by
// its time-out, as an open transfer on a phone does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Trace;
class WebSystem;
class FileWriter;

constexpr double kConnectTimeoutSeconds = 10;
constexpr double kStallTimeoutSeconds = 10;
constexpr double kAnswerDeadlineSeconds = 30;
constexpr size_t kMaxBodyBytes = 1024 * 1024;
constexpr uint64_t kMinDownloadBytesPerSecond = 1024;
constexpr double kSpeedWindowSeconds = 30;
constexpr long kMaxRedirects = 5;

constexpr const char* kAborted = "Request aborted";
constexpr const char* kUnreachable = "Cannot connect to destination host";
constexpr const char* kConnectTimedOut = "Connection timed out";
constexpr const char* kStalled = "Request timed out: no data received";
constexpr const char* kAnswerTimedOut = "Request timed out: answer not complete in time";
constexpr const char* kTooSlow = "Request timed out: download too slow";
constexpr const char* kTooLarge = "Answer too large";
constexpr const char* kRedirectToHttp = "redirect from https to http refused";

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
  // Bytes received over Content-Length when the length is known, else 0; 1 once done. Of
  // an encoded body, the encoded bytes over its encoded length.
  float downloadProgress() const;
  // Body bytes received so far, decoded (held in memory or written to the download's file).
  uint64_t bytesReceived() const { return received_; }
  // Empty on success.
  const std::string& error() const { return error_; }
  // 0 when no response arrived.
  long responseCode() const { return responseCode_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  const std::vector<uint8_t>& bytes() const { return body_; }
  // Frees the body; a running request is aborted and ends with error "Request aborted". A
  // download to a file not yet saved drops its temporary file.
  void Dispose();
  // A download to a file that ended without error: puts its file in place at the path it was
  // made for, replacing what was there (traced as a file write). False, with the reason, for a
  // request that failed, is not a download to a file, or whose file cannot be put in place.
  bool SaveDownload(std::string* error = nullptr);

 private:
  friend class WebSystem;
  WebRequest(WebSystem* system, std::string method, std::string url);

  // How a settling wait (WebSystem::Settle) treats the request.
  enum class Settling {
    Awaited,
    QuietUntilActivity,  // showed nothing during a whole wait: not waited for until it does
    LeftToTheFrames,     // ran on past a whole wait: paced by the frames from then on
  };

  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnConnected(void* self, char*, char*, int, int);
  // Ends the transfer at its next step with this error (returned by a callback to stop it).
  size_t Refuse(std::string why);
  // A part of the answer arrived: a header line or body bytes.
  void NoteActivity();
  // The redirect a Location header asks for, refused (false, with the reason) when it leaves
  // https for http or for a scheme that is not spoken.
  bool RedirectAllowed(const std::string& location);
  // The error of a final status other than 2xx: "HTTP/2 404", "HTTP/1.1 304 Not Modified".
  std::string StatusError(long status) const;
  bool awaited() const {
    return settling_ == Settling::Awaited ||
           (settling_ == Settling::QuietUntilActivity && activity_ != activityWhenPassedOver_);
  }

  WebSystem* system_;  // null once finished or once the system is gone
  std::string method_;
  std::string url_;
  void* easy_ = nullptr;  // the curl easy handle while running
  bool attached_ = false;
  std::string startError_;  // a failure found while setting up, reported at the first Poll
  std::string postBody_;
  std::vector<char> errorBuffer_;
  // Of the last status line received (interim, redirect or final): the final one wins.
  std::string protocol_;
  long status_ = 0;
  std::string reason_;
  bool encoded_ = false;  // the body arrives with a content encoding, decoded before OnBody
  int64_t contentLength_ = -1;  // as announced: of the encoded body when encoded_
  bool done_ = false;
  std::string error_;
  std::string ownError_;  // why a callback stopped the transfer
  long responseCode_ = 0;
  std::vector<uint8_t> body_;
  uint64_t received_ = 0;
  std::unique_ptr<FileWriter> file_;  // a download to a file
  uint64_t maxFileBytes_ = 0;
  bool startedOffline_ = false;
  bool performed_ = false;  // the transfer has been driven at least once
  bool connected_ = false;
  double startedAt_ = 0;
  double lastByteAt_ = 0;
  double windowStartedAt_ = 0;  // the download speed's current window
  uint64_t windowStartBytes_ = 0;
  uint64_t activity_ = 0;
  uint64_t activityAtSettle_ = 0;
  uint64_t activityWhenPassedOver_ = 0;
  Settling settling_ = Settling::Awaited;
};

class WebSystem {
 public:
  // `clock` gives the simulated time in seconds; without one time stands still and nothing
  // times out.
  explicit WebSystem(Trace* trace, std::function<double()> clock = {});
  WebSystem(const WebSystem&) = delete;
  WebSystem& operator=(const WebSystem&) = delete;
  // Aborts everything still running, without trace lines: the trace may already be gone.
  ~WebSystem();

  std::shared_ptr<WebRequest> Get(const std::string& url);
  std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form);
  // A GET whose body is written to a temporary file beside `path` as it arrives; once it is done
  // without error, SaveDownload puts the file in place. A path that cannot be written (see
  // File) ends the request with the reason at the next Poll, before anything is sent. A body
  // longer than maxBytes ends it with kTooLarge: from its announced length before a byte is
  // written, else as its bytes pass the cap.
  std::shared_ptr<WebRequest> GetToFile(const std::string& url, const std::string& path, uint64_t maxBytes);

  // Non-blocking; advances transfers and finishes those that ended. Once per frame.
  void Poll();
  // Requests in flight.
  bool busy() const { return !running_.empty(); }
  // Idles until the network has something for Poll, at most the given time; returns at once
  // when there is nothing to wait for.
  void WaitForActivity(int maxMilliseconds);
  // For a driver that lets requests end between frames: waits and polls until every request
  // in flight has ended, at most `maxMilliseconds` of wall time. A request that receives no
  // part of its answer during a whole wait is not waited for again until it does; one still
  // running at the bound that did is from then on waited for only `paceMilliseconds` a frame,
  // as frames that do not settle wait. So a silent or dripping peer runs into its time-outs on
  // the simulated clock instead of holding every frame for the bound.
  void Settle(int maxMilliseconds, int paceMilliseconds);

  // Sent with every request; none when empty.
  void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

  // While unreachable, new requests fail and open ones stall (see above).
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
  double Now() const { return clock_ ? clock_() : 0.0; }
  // Ends the requests whose time is up.
  void TimeOut(double now);

  Trace* trace_;
  std::function<double()> clock_;
  std::string userAgent_;
  std::string trustFile_;  // SSL_CERT_FILE, SSL_CERT_DIR when set
  std::string trustDir_;
  double now_ = 0;         // the time of the Poll in progress, for the transfer's callbacks
  void* multi_ = nullptr;  // the curl multi handle
  bool reachable_ = true;
  std::vector<std::shared_ptr<WebRequest>> running_;
};

}  // namespace eng
