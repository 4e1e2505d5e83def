/*
 * Runs HTTP transfers on one libcurl multi handle, moved forward by the caller's frame loop. Get,
 * Post and GetToFile build a request and pass it to Start, which puts it in running_ and sets up
 * its easy handle. Poll reports setup failures, lets libcurl deliver data through the OnConnected,
 * OnHeader and OnBody callbacks, then ends requests through Finish, or through Fail when TimeOut
 * finds a limit reached. Both release the handle in Detach before Complete publishes the result. A
 * trace listener can call back into the system at that point, so the loops that end requests walk
 * copies and recheck done_.
 */
#include "platform/services/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>

#include "platform/core/trace.h"
#include "platform/services/files.h"

namespace eng {

namespace {

// A frame's time is a multiple of its length; a time-out due at that moment is due.
constexpr double kTimeSlack = 1e-9;

// curl_global_init has to come before the other libcurl calls; the flag keeps it to one run per
// process however many WebSystems are made.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, so a char with its high bit set goes
  // through unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The scheme of an address, in lower case ("" when it has none).
std::string Scheme(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos) return "";
  return Lower(url.substr(0, colon));
}

// The scheme of the address a Location header leads to from `base`, read as the transfer
// reads it when it follows; "" when it cannot be read.
std::string RedirectScheme(const char* base, const std::string& location) {
  std::string scheme;
  CURLU* url = curl_url();
  char* part = nullptr;
  // With the base set first, libcurl resolves a relative Location against it: "/next" on an https
  // base gives "https". CURLU_NON_SUPPORT_SCHEME lets an unknown scheme parse too, so
  // RedirectAllowed can name it in its refusal.
  if (url && curl_url_set(url, CURLUPART_URL, base, 0) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, location.c_str(),
                   CURLU_URLENCODE | CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_SCHEME, &part, 0) == CURLUE_OK)
    scheme = Lower(part);
  // Both calls accept null, so a failure at any step above ends here with scheme still empty.
  curl_free(part);
  curl_url_cleanup(url);
  return scheme;
}

// Removes the line ending of a header line and trailing spaces, but not tabs. A status line with
// an empty reason loses its last space too, so OnHeader then finds no second space and leaves
// reason_ empty.
std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string TrimLeft(std::string text) {
  size_t from = text.find_first_not_of(" \t");
  return from == std::string::npos ? "" : text.substr(from);
}

std::string Environment(const char* name) {
  // getenv returns null for an unset name, which must not reach the std::string constructor.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void WebForm::AddField(std::string key, std::string value) {
  fields.emplace_back(std::move(key), std::move(value));
}

// The buffer has the size libcurl demands for CURLOPT_ERRORBUFFER and starts zeroed, so Finish
// reads it as empty when libcurl wrote no message.
WebRequest::WebRequest(WebSystem* system, std::string method, std::string url)
    : system_(system),
      method_(std::move(method)),
      url_(std::move(url)),
      errorBuffer_(CURL_ERROR_SIZE, '\0') {}

// The system holds every running request, so by now the transfer has been released.
WebRequest::~WebRequest() = default;

float WebRequest::downloadProgress() const {
  if (done_) return 1.0f;
  // contentLength_ is -1 until OnBody has looked it up and 0 when no length was announced; neither
  // can serve as a divisor.
  if (contentLength_ <= 0) return 0.0f;
  curl_off_t arrived = static_cast<curl_off_t>(received_);
  // received_ counts decoded bytes but contentLength_ is then the encoded size, so libcurl's own
  // count is used: 512 encoded bytes of 2048 give 0.25, whatever they decoded to.
  if (encoded_ && easy_) curl_easy_getinfo(Easy(easy_), CURLINFO_SIZE_DOWNLOAD_T, &arrived);
  return std::min(1.0f, static_cast<float>(arrived) / static_cast<float>(contentLength_));
}

void WebRequest::Dispose() {
  // Abort comes first because it releases the transfer: no callback can then add to body_ or write
  // to file_ after they are emptied. A finished request has a null system_ and skips this.
  if (system_) system_->Abort(this);
  body_.clear();
  body_.shrink_to_fit();
  file_.reset();
}

bool WebRequest::SaveDownload(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!done_) return fail("the download of " + url_ + " is not done");
  if (!error_.empty()) return fail(error_);
  if (!file_) return fail("nothing of " + url_ + " to save");
  // Taking the writer out of file_ makes this a single attempt: a second call finds file_ null and
  // fails, whether or not Commit succeeded.
  std::unique_ptr<FileWriter> file = std::move(file_);
  if (!file->Commit()) return fail(file->error());
  return true;
}

// Keeps the first reason, which Finish prefers to libcurl's own message. The 0 differs from the
// byte count a callback was given, and that makes libcurl stop the transfer.
size_t WebRequest::Refuse(std::string why) {
  if (ownError_.empty()) ownError_ = std::move(why);
  return 0;
}

// activity_ counts callbacks, not bytes; Settle compares its values to tell a silent peer from an
// answering one. The time is the one Poll read before driving libcurl, so all arrivals of one Poll
// share it.
void WebRequest::NoteActivity() {
  ++activity_;
  if (system_) lastByteAt_ = system_->now_;
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  size_t n = size * count;
  request->NoteActivity();
  // -1 means not looked up yet. An unknown length is stored as 0, so the lookup is not repeated
  // and the check below rests on the received bytes alone.
  if (request->contentLength_ < 0) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(Easy(request->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
      request->contentLength_ = length < 0 ? 0 : length;
  }
  // Checked against the announced length first, so an oversized answer stops at its first
  // bytes; an encoded body announces its encoded length, which says nothing of the decoded.
  const uint64_t limit = request->file_ ? request->maxFileBytes_ : kMaxBodyBytes;
  uint64_t announced = request->encoded_ ? 0 : static_cast<uint64_t>(request->contentLength_);
  // In memory the limit is 1048576 bytes. An announced 2000000 is refused at the first piece; with
  // no announced length, the piece that would pass the limit is refused before it is stored.
  // Exactly 1048576 bytes are accepted.
  uint64_t expected = std::max<uint64_t>(request->received_ + n, announced);
  if (expected > limit)
    return request->Refuse(std::string(kTooLarge) + ": more than " + std::to_string(limit) + " bytes");
  if (request->file_) {
    if (!request->file_->Write(data, n)) return request->Refuse(request->file_->error());
  } else {
    request->body_.insert(request->body_.end(), data, data + n);
  }
  request->received_ += n;
  return n;
}

// Called by libcurl when a connection is ready, before the request is sent on it. connected_ is
// not reset on a redirect, so connecting to a later hop falls under the stall time-out, not the
// connect time-out.
int WebRequest::OnConnected(void* self, char*, char*, int, int) {
  auto* request = static_cast<WebRequest*>(self);
  request->connected_ = true;
  // A sign of life for the stall time-out, but no part of an answer yet.
  if (request->system_) request->lastByteAt_ = request->system_->now_;
  return CURL_PREREQFUNC_OK;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  size_t n = size * count;
  request->NoteActivity();
  std::string line = TrimRight(std::string(data, n));
  // Every status line (interim, redirect, final) starts a new set of headers; the final one wins.
  if (line.rfind("HTTP/", 0) == 0) {
    // In "HTTP/1.1 304 Not Modified" the spaces are at 8 and 12, which gives "HTTP/1.1", 304 and
    // "Not Modified". "HTTP/2 404" has no second space: the substr length below becomes huge and
    // is cut at the end of the line, so 404 is still read.
    size_t codeStart = line.find(' ');
    request->protocol_ = line.substr(0, codeStart);
    request->status_ = 0;
    request->reason_.clear();
    request->encoded_ = false;
    if (codeStart != std::string::npos) {
      size_t reasonStart = line.find(' ', codeStart + 1);
      request->status_ = std::strtol(line.substr(codeStart + 1, reasonStart - codeStart - 1).c_str(), nullptr, 10);
      if (reasonStart != std::string::npos) request->reason_ = TrimLeft(line.substr(reasonStart + 1));
    }
    return n;
  }
  size_t colon = line.find(':');
  if (colon == std::string::npos) return n;
  const std::string name = Lower(line.substr(0, colon));
  const std::string value = TrimLeft(line.substr(colon + 1));
  // This has to be known before the first body byte, because OnBody compares the announced length
  // with the cap only when the body is not encoded.
  if (name == "content-encoding") request->encoded_ = !value.empty() && Lower(value) != "identity";
  // Checked here, before the transfer follows it.
  if (name == "location" && request->status_ >= 300 && request->status_ < 400 && !request->RedirectAllowed(value))
    return 0;
  return n;
}

bool WebRequest::RedirectAllowed(const std::string& location) {
  char* current = nullptr;
  // The effective URL is the hop that sent this Location, not the address the request was made
  // with. That is how a chain from http to https and back to http is refused at its last step.
  curl_easy_getinfo(Easy(easy_), CURLINFO_EFFECTIVE_URL, &current);
  const std::string from = Scheme(current ? current : url_);
  const std::string to = RedirectScheme(current ? current : url_.c_str(), location);
  std::string why;
  if (to.empty())
    why = "redirect to an address that cannot be read refused";
  else if (from == "https" && to == "http")
    why = kRedirectToHttp;
  else if (to != "http" && to != "https")
    why = "redirect from " + from + " to " + to + " refused";
  if (why.empty()) return true;
  Refuse(std::move(why));
  return false;
}

std::string WebRequest::StatusError(long status) const {
  std::string error = (protocol_.empty() ? std::string("HTTP") : protocol_) + " " + std::to_string(status);
  if (!reason_.empty()) error += " " + reason_;
  return error;
}

WebSystem::WebSystem(Trace* trace, std::function<double()> clock)
    : trace_(trace),
      clock_(std::move(clock)),
      trustFile_(Environment("SSL_CERT_FILE")),
      trustDir_(Environment("SSL_CERT_DIR")) {
  // Has to precede curl_multi_init. Should that return null, nothing fails here: Start gives each
  // request a startError_ instead.
  InitCurlOnce();
  multi_ = curl_multi_init();
}

WebSystem::~WebSystem() {
  // Does the work of Detach and Complete by hand, without trace_ and without erasing from the list
  // being walked. Callers may still hold these requests; a null system_ keeps a later Dispose from
  // reaching the destroyed system.
  for (auto& request : running_) {
    if (request->attached_) curl_multi_remove_handle(multi_, Easy(request->easy_));
    if (request->easy_) curl_easy_cleanup(Easy(request->easy_));
    request->easy_ = nullptr;
    request->attached_ = false;
    request->system_ = nullptr;
    request->done_ = true;
    request->error_ = kAborted;
    request->file_.reset();
  }
  running_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<WebRequest> WebSystem::Get(const std::string& url) {
  return Start(std::shared_ptr<WebRequest>(new WebRequest(this, "GET", url)));
}

std::shared_ptr<WebRequest> WebSystem::Post(const std::string& url, const WebForm& form) {
  std::shared_ptr<WebRequest> request(new WebRequest(this, "POST", url));
  for (const auto& [key, value] : form.fields) {
    if (!request->postBody_.empty()) request->postBody_ += '&';
    // Key and value are escaped separately, so "a b" with "c&d" becomes a%20b=c%26d, and the & and
    // = added here remain the only separators.
    for (const std::string* part : {&key, &value}) {
      char* escaped = curl_easy_escape(nullptr, part->data(), static_cast<int>(part->size()));
      if (!escaped) {
        // The break leaves only the inner loop, so later fields are still added to an incomplete
        // body. It is not sent, because Start does not attach a request that has a startError_.
        request->startError_ = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
        break;
      }
      request->postBody_ += escaped;
      curl_free(escaped);
      if (part == &key) request->postBody_ += '=';
    }
  }
  return Start(std::move(request));
}

std::shared_ptr<WebRequest> WebSystem::GetToFile(const std::string& url, const std::string& path,
                                                 uint64_t maxBytes) {
  std::shared_ptr<WebRequest> request(new WebRequest(this, "GET", url));
  request->file_ = std::make_unique<FileWriter>();
  request->maxFileBytes_ = maxBytes;
  if (!request->file_->Open(path)) request->startError_ = request->file_->error();
  return Start(std::move(request));
}

std::shared_ptr<WebRequest> WebSystem::Start(std::shared_ptr<WebRequest> request) {
  request->startedAt_ = request->lastByteAt_ = request->windowStartedAt_ = Now();
  // Remembered so that Poll fails this request even if the network is back before its first Poll.
  request->startedOffline_ = !reachable_;
  // Joins the running set before any setup, so that Poll also finds and reports the requests that
  // leave through the early returns below.
  running_.push_back(request);
  if (trace_) trace_->Write("http", request->method_ + " " + request->url_);
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    if (request->startError_.empty()) request->startError_ = curl_easy_strerror(CURLE_FAILED_INIT);
    return request;
  }
  request->easy_ = easy;
  WebRequest* raw = request.get();
  CURLcode set = CURLE_OK;
  auto option = [&](CURLoption opt, auto value) {
    // curl_easy_setopt is variadic and converts nothing, so each value must already have the type
    // its option expects, hence the 1L and the casts. After the first failure the remaining
    // options are skipped and that error is kept.
    if (set == CURLE_OK) set = curl_easy_setopt(easy, opt, value);
  };
  option(CURLOPT_URL, raw->url_.c_str());
  option(CURLOPT_PRIVATE, static_cast<void*>(raw));
  // libcurl holds this pointer and raw for as long as the handle lives, so the request must
  // outlive the handle. Detach keeps to this by freeing the handle before it drops the reference
  // in running_.
  option(CURLOPT_ERRORBUFFER, raw->errorBuffer_.data());
  option(CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  option(CURLOPT_WRITEDATA, static_cast<void*>(raw));
  option(CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  option(CURLOPT_HEADERDATA, static_cast<void*>(raw));
  option(CURLOPT_PREREQFUNCTION, &WebRequest::OnConnected);
  option(CURLOPT_PREREQDATA, static_cast<void*>(raw));
  option(CURLOPT_NOSIGNAL, 1L);
  // Every encoding the transfer decodes: what a server or a proxy compresses arrives decoded.
  option(CURLOPT_ACCEPT_ENCODING, "");
  if (!userAgent_.empty()) option(CURLOPT_USERAGENT, userAgent_.c_str());
  option(CURLOPT_SSL_VERIFYPEER, 1L);
  option(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!trustFile_.empty()) option(CURLOPT_CAINFO, trustFile_.c_str());
  if (!trustDir_.empty()) option(CURLOPT_CAPATH, trustDir_.c_str());
  // http may lead to https; https never continues in the clear (also checked hop by hop in
  // OnHeader, with the reason, and for a chain that went from http to https first).
  const std::string scheme = Scheme(raw->url_);
  option(CURLOPT_PROTOCOLS_STR, "http,https");
  option(CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
  option(CURLOPT_FOLLOWLOCATION, 1L);
  option(CURLOPT_MAXREDIRS, kMaxRedirects);
  // A download to a file receives in pieces of the file's buffer: fewer reads, fewer writes.
  if (raw->file_) option(CURLOPT_BUFFERSIZE, static_cast<long>(FileWriter::kBufferSize));
  if (raw->method_ == "POST") {
    option(CURLOPT_POST, 1L);
    option(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->postBody_.size()));
    // libcurl does not copy these bytes: postBody_ must stay unchanged until the handle is
    // released.
    option(CURLOPT_POSTFIELDS, raw->postBody_.c_str());
  }
  if (set != CURLE_OK) {
    if (raw->startError_.empty()) raw->startError_ = curl_easy_strerror(set);
    return request;
  }
  // attached_ tells Detach whether the handle must be removed from multi_. TimeOut skips requests
  // without it, leaving them to the startError_ check in Poll.
  if (raw->startError_.empty()) {
    CURLMcode added = curl_multi_add_handle(multi_, easy);
    if (added == CURLM_OK)
      raw->attached_ = true;
    else
      raw->startError_ = curl_multi_strerror(added);
  }
  return request;
}

void WebSystem::Poll() {
  if (running_.empty()) return;
  // Read once and before libcurl runs, since the callbacks stamp lastByteAt_ with it and TimeOut
  // measures against the same value.
  now_ = Now();
  // Finishing writes trace lines, and a trace listener may start or dispose requests, so walk
  // a copy and skip whatever has ended meanwhile.
  auto batch = running_;
  for (auto& request : batch) {
    if (request->done_) continue;
    if (!request->startError_.empty())
      Fail(request, request->startError_);
    else if (!request->performed_ && (!reachable_ || request->startedOffline_))
      Fail(request, kUnreachable);
  }
  // Without a network nothing moves: open transfers wait for it, or for their time-out.
  if (reachable_ && !running_.empty()) {
    // From here on a lost network no longer fails these requests at once; they wait for its return
    // or for TimeOut.
    for (auto& request : running_) request->performed_ = true;
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    // Collected first and finished afterwards, because a libcurl message does not survive the
    // handle removal that Finish performs. The shared_ptr keeps a request valid if a trace
    // listener disposes it while it waits in this list.
    std::vector<std::pair<std::shared_ptr<WebRequest>, CURLcode>> ended;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(running_.begin(), running_.end(),
                             [&](const auto& r) { return r->easy_ == message->easy_handle; });
      if (it != running_.end()) ended.emplace_back(*it, message->data.result);
    }
    for (auto& [request, result] : ended)
      if (!request->done_) Finish(request, result);
  }
  // Comes after the transfer step so that bytes received in this Poll still count. It also runs
  // while the network is unreachable, so stalled requests keep ageing.
  TimeOut(now_);
}

void WebSystem::TimeOut(double now) {
  // The slack absorbs rounding in summed frame times: with a limit of 10, a difference of
  // 9.9999999995 counts as reached.
  auto since = [now](double then, double limit) { return now - then >= limit - kTimeSlack; };
  auto batch = running_;
  for (auto& request : batch) {
    if (request->done_ || !request->attached_) continue;
    const char* why = nullptr;
    if (!request->connected_) {
      if (since(request->startedAt_, kConnectTimeoutSeconds)) why = kConnectTimedOut;
    } else if (since(request->lastByteAt_, kStallTimeoutSeconds)) {
      why = kStalled;
    }
    if (!why && !request->file_ && since(request->startedAt_, kAnswerDeadlineSeconds)) why = kAnswerTimedOut;
    if (!why && request->file_ && since(request->windowStartedAt_, kSpeedWindowSeconds)) {
      // 1024 * 30 makes 30720 bytes per window. A download that went from 50000 to 80000 received
      // 30000 and is too slow; reaching 80720 would have been enough. The next window starts at
      // this frame with the current count.
      constexpr auto kWindowBytes = static_cast<uint64_t>(kMinDownloadBytesPerSecond * kSpeedWindowSeconds);
      if (request->received_ - request->windowStartBytes_ < kWindowBytes) why = kTooSlow;
      request->windowStartedAt_ = now;
      request->windowStartBytes_ = request->received_;
    }
    if (why) Fail(request, why);
  }
}

void WebSystem::WaitForActivity(int maxMilliseconds) {
  if (running_.empty() || !reachable_) return;
  // A setup failure produces no network activity, so waiting would only delay the Poll that
  // reports it.
  for (const auto& request : running_)
    if (!request->startError_.empty()) return;
  curl_multi_poll(multi_, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

void WebSystem::Settle(int maxMilliseconds, int paceMilliseconds) {
  using Clock = std::chrono::steady_clock;
  using Settling = WebRequest::Settling;
  // Without a network open transfers cannot move: there is nothing to wait for but the new
  // requests' failure.
  if (!reachable_) return Poll();
  for (auto& request : running_) {
    if (request->settling_ == Settling::QuietUntilActivity && request->awaited())
      request->settling_ = Settling::Awaited;  // it showed a sign of life: settle it again
    // The mark against which the end of this wait decides whether the request received anything.
    request->activityAtSettle_ = request->activity_;
  }
  auto anyAwaited = [&] { return std::ranges::any_of(running_, [](const auto& r) { return r->awaited(); }); };
  // Wall time, unlike the time-outs: the simulated clock may stand still while this call holds the
  // frame.
  const auto bound = Clock::now() + std::chrono::milliseconds(maxMilliseconds);
  while (anyAwaited()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(bound - Clock::now()).count();
    if (left <= 0) break;
    // Waits in slices of at most 100 ms with a Poll after each: a bound of 250 with a silent peer
    // gives waits of about 100, 100 and 50.
    WaitForActivity(static_cast<int>(std::min<long long>(left, 100)));
    Poll();
  }
  bool paced = false;
  for (auto& request : running_) {
    if (request->awaited()) {
      // With activity_ at 7 before and after the wait, the request is quiet and is awaited again
      // once the count changes. Had it gone from 7 to 9, it would be left to the frames, a state
      // that nothing here reverses.
      bool quiet = request->activity_ == request->activityAtSettle_;
      request->settling_ = quiet ? Settling::QuietUntilActivity : Settling::LeftToTheFrames;
      request->activityWhenPassedOver_ = request->activity_;
    }
    paced = paced || request->settling_ == Settling::LeftToTheFrames;
  }
  // One short wait serves all paced requests together, and the next Poll picks up what arrived.
  if (paced) WaitForActivity(paceMilliseconds);
}

// The handle must leave multi_ before it is cleaned up. Erasing may drop the system's last
// reference, so callers hold their own shared_ptr and do not call this while iterating running_
// itself.
void WebSystem::Detach(WebRequest* request) {
  if (request->attached_) curl_multi_remove_handle(multi_, Easy(request->easy_));
  if (request->easy_) curl_easy_cleanup(Easy(request->easy_));
  request->attached_ = false;
  request->easy_ = nullptr;
  std::erase_if(running_, [&](const auto& r) { return r.get() == request; });
}

void WebSystem::Finish(const std::shared_ptr<WebRequest>& request, int curlResult) {
  CURL* easy = Easy(request->easy_);
  long status = 0;
  // Has to be read before Detach frees the handle.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  request->responseCode_ = status;
  std::string error;
  // The most specific reason wins. A refusal by a callback also reaches libcurl as a failed write,
  // so ownError_ is checked before curlResult, and the status matters only for a transfer that
  // ended cleanly.
  if (!request->ownError_.empty()) {
    error = request->ownError_;
  } else if (curlResult != CURLE_OK) {
    error = TrimRight(request->errorBuffer_.data());
    if (error.empty()) error = curl_easy_strerror(static_cast<CURLcode>(curlResult));
  } else if (status < 200 || status > 299) {
    // A 304 of a cache, a final 1xx, a redirect not followed: nothing usable arrived.
    error = request->StatusError(status);
  }
  Detach(request.get());
  Complete(request, std::move(error));
}

// Ends a request without a libcurl result, for setup failures, an unreachable network and
// time-outs. responseCode_ is not set on this path and stays 0.
void WebSystem::Fail(const std::shared_ptr<WebRequest>& request, const std::string& error) {
  std::string text = error;  // may be the request's own startError_
  Detach(request.get());
  Complete(request, std::move(text));
}

void WebSystem::Complete(const std::shared_ptr<WebRequest>& request, std::string error) {
  // All state is final before the trace line goes out, so a listener sees a finished request. With
  // system_ already null, a Dispose from that listener does not start a second abort.
  request->system_ = nullptr;
  request->done_ = true;
  request->error_ = std::move(error);
  // On success the writer stays, waiting for SaveDownload or Dispose.
  if (!request->error_.empty()) request->file_.reset();
  if (!trace_) return;
  if (request->error_.empty())
    trace_->Write("http.done", request->url_ + " ok " + std::to_string(request->received_));
  else
    trace_->Write("http.done", request->url_ + " error " + request->error_);
}

void WebSystem::Abort(WebRequest* request) {
  auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& r) { return r.get() == request; });
  if (it == running_.end()) return;
  // Detach erases the entry in running_, so this copy keeps the request alive for Complete.
  std::shared_ptr<WebRequest> keep = *it;
  Detach(request);
  Complete(keep, kAborted);
}

}  // namespace eng
