#pragma once
// Runs the app's web requests, each in its own routine on an object kept across scene
// changes, and raises OnHttpRequest when one is done.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/routine/routine.h"
#include "platform/services/web.h"

using HttpParameters = std::vector<std::any>;
// The request's own completion action: (request id, the finished request, the parameters).
using HttpAction = std::function<void(int, eng::WebRequest&, const HttpParameters&)>;
// Handlers of the completion event: (request id, the finished request, its action, the parameters).
using HttpRequestHandler = std::function<void(int, eng::WebRequest&, const HttpAction&, const HttpParameters&)>;
// A text table in its own order (the fields of a form).
using TextTable = std::vector<std::pair<std::string, std::string>>;

class WWWHelper : public eng::Component {
 public:
  static eng::Ref<WWWHelper> current;
  static eng::Ref<eng::GameObject> container;

  static WWWHelper& Instance();

  void Awake() override;

  void get(int id, const std::string& url, HttpAction action, HttpParameters parameters);
  void post(int id, const std::string& url, const TextTable& data, HttpAction action, HttpParameters parameters);

  // The completion event.
  int SubscribeOnHttpRequest(HttpRequestHandler handler);
  void UnsubscribeOnHttpRequest(int subscription);
  size_t subscriberCount() const { return OnHttpRequest.size(); }

 private:
  eng::Routine RequestStep(int id, std::shared_ptr<eng::WebRequest> www, HttpAction action, HttpParameters parameters);
  std::map<int, HttpRequestHandler> OnHttpRequest;
  int nextSubscription_ = 1;
};
