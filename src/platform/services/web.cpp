#include "platform/services/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/core/trace.h"
#include "platform/services/files.h"

namespace eng {

namespace {

// A frame's time is a multiple of its length; a time-out due at that moment is due.
constexpr double kTimeSlack = 1e-9;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

// The scheme of an address, in lower case ("" when it has none).
std::string Scheme(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos) return "";
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

void WebForm::AddField(std::string key, std::string value) {
  fields.emplace_back(std::move(key), std::move(value));
}

WebRequest::WebRequest(WebSystem* system, std::string method, std::string url)
    : system_(system),
      method_(std::move(method)),
      url_(std::move(url)),
      errorBuffer_(CURL_ERROR_SIZE, '\0') {}

// The system holds every running request, so by now the transfer has been released.
WebRequest::~WebRequest() = default;

float WebRequest::downloadProgress() const {
  if (done_) return 1.0f;
  if (contentLength_ <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(received_) / static_cast<float>(contentLength_));
}

void WebRequest::Dispose() {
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
  std::unique_ptr<FileWriter> file = std::move(file_);
  if (!file->Commit()) return fail(file->error());
  return true;
}

size_t WebRequest::Refuse(std::string why) {
  if (ownError_.empty()) ownError_ = std::move(why);
  return 0;
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  size_t n = size * count;
  if (request->system_) request->lastByteAt_ = request->system_->now_;
  if (request->contentLength_ < 0) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(Easy(request->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
      request->contentLength_ = length < 0 ? 0 : length;
  }
  // Checked against the announced length first, so an oversized answer stops at its first bytes.
  const uint64_t limit = request->file_ ? request->maxFileBytes_ : kMaxBodyBytes;
  uint64_t expected = std::max<uint64_t>(request->received_ + n, static_cast<uint64_t>(request->contentLength_));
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

int WebRequest::OnConnected(void* self, char*, char*, int, int) {
  auto* request = static_cast<WebRequest*>(self);
  request->connected_ = true;
  if (request->system_) request->lastByteAt_ = request->system_->now_;
  return CURL_PREREQFUNC_OK;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  size_t n = size * count;
  if (request->system_) request->lastByteAt_ = request->system_->now_;
  std::string line(data, n);
  // Every status line (interim, redirect, final) replaces the last; the final one wins.
  if (line.rfind("HTTP/", 0) == 0) {
    request->reason_.clear();
    size_t codeStart = line.find(' ');
    if (codeStart != std::string::npos) {
      size_t reasonStart = line.find(' ', codeStart + 1);
      if (reasonStart != std::string::npos) request->reason_ = TrimRight(line.substr(reasonStart + 1));
    }
  }
  return n;
}

WebSystem::WebSystem(Trace* trace, std::function<double()> clock) : trace_(trace), clock_(std::move(clock)) {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

WebSystem::~WebSystem() {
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
    for (const std::string* part : {&key, &value}) {
      char* escaped = curl_easy_escape(nullptr, part->data(), static_cast<int>(part->size()));
      if (!escaped) {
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
  request->startedAt_ = request->lastByteAt_ = Now();
  request->startedOffline_ = !reachable_;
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
    if (set == CURLE_OK) set = curl_easy_setopt(easy, opt, value);
  };
  option(CURLOPT_URL, raw->url_.c_str());
  option(CURLOPT_PRIVATE, static_cast<void*>(raw));
  option(CURLOPT_ERRORBUFFER, raw->errorBuffer_.data());
  option(CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  option(CURLOPT_WRITEDATA, static_cast<void*>(raw));
  option(CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  option(CURLOPT_HEADERDATA, static_cast<void*>(raw));
  option(CURLOPT_PREREQFUNCTION, &WebRequest::OnConnected);
  option(CURLOPT_PREREQDATA, static_cast<void*>(raw));
  option(CURLOPT_NOSIGNAL, 1L);
  // A redirect may not lead to another scheme: an https request never continues in the clear.
  const std::string scheme = Scheme(raw->url_);
  option(CURLOPT_PROTOCOLS_STR, "http,https");
  option(CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http");
  option(CURLOPT_FOLLOWLOCATION, 1L);
  option(CURLOPT_MAXREDIRS, kMaxRedirects);
  // A download to a file receives in pieces of the file's buffer: fewer reads, fewer writes.
  if (raw->file_) option(CURLOPT_BUFFERSIZE, static_cast<long>(FileWriter::kBufferSize));
  if (raw->method_ == "POST") {
    option(CURLOPT_POST, 1L);
    option(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->postBody_.size()));
    option(CURLOPT_POSTFIELDS, raw->postBody_.c_str());
  }
  if (set != CURLE_OK) {
    if (raw->startError_.empty()) raw->startError_ = curl_easy_strerror(set);
    return request;
  }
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
    for (auto& request : running_) request->performed_ = true;
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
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
  TimeOut(now_);
}

void WebSystem::TimeOut(double now) {
  auto batch = running_;
  for (auto& request : batch) {
    if (request->done_ || !request->attached_) continue;
    if (!request->connected_) {
      if (now - request->startedAt_ >= kConnectTimeoutSeconds - kTimeSlack) Fail(request, kConnectTimedOut);
    } else if (now - request->lastByteAt_ >= kStallTimeoutSeconds - kTimeSlack) {
      Fail(request, kStalled);
    }
  }
}

void WebSystem::WaitForActivity(int maxMilliseconds) {
  if (running_.empty() || !reachable_) return;
  for (const auto& request : running_)
    if (!request->startError_.empty()) return;
  curl_multi_poll(multi_, nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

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
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  request->responseCode_ = status;
  std::string error;
  if (!request->ownError_.empty()) {
    error = request->ownError_;
  } else if (curlResult != CURLE_OK) {
    error = TrimRight(request->errorBuffer_.data());
    if (error.empty()) error = curl_easy_strerror(static_cast<CURLcode>(curlResult));
  } else if (status >= 400) {
    error = "HTTP/1.1 " + std::to_string(status);
    if (!request->reason_.empty()) error += " " + request->reason_;
  }
  Detach(request.get());
  Complete(request, std::move(error));
}

void WebSystem::Fail(const std::shared_ptr<WebRequest>& request, const std::string& error) {
  std::string text = error;  // may be the request's own startError_
  Detach(request.get());
  Complete(request, std::move(text));
}

void WebSystem::Complete(const std::shared_ptr<WebRequest>& request, std::string error) {
  request->system_ = nullptr;
  request->done_ = true;
  request->error_ = std::move(error);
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
  std::shared_ptr<WebRequest> keep = *it;
  Detach(request);
  Complete(keep, kAborted);
}

}  // namespace eng
