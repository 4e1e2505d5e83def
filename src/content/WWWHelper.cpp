/*
 * Starts each request in its own RequestStep routine, which waits for the answer, tells the
 * subscribers and then disposes of the request. The action and parameters travel through
 * unchanged: RequestStep does not run the action but hands it to each handler. Instance creates
 * the shared object on first use.
 */
#include "content/WWWHelper.h"

#include "platform/assets/registry.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"

eng::Ref<WWWHelper> WWWHelper::current;
eng::Ref<eng::GameObject> WWWHelper::container;

namespace {
const auto kRegistered = eng::Register<WWWHelper>("WWWHelper");
// The comma expression registers the callback during static initialisation. Clearing both
// references makes the next Instance() build a new object.
const bool kReset = (eng::Engine::OnNewRun([] {
                       WWWHelper::current = nullptr;
                       WWWHelper::container = nullptr;
                     }),
                     true);
}  // namespace

WWWHelper& WWWHelper::Instance() {
  if (!current) {
    eng::GameObject* go = eng::NewGameObject("WWWHelper");
    container = eng::Ref<eng::GameObject>(go);
    current = go->AddComponent<WWWHelper>();
  }
  return *current;
}

void WWWHelper::Awake() {
  // The object is made by Instance(); keep it whether or not `container` is set yet.
  eng::DontDestroyOnLoad(gameObject());
}

void WWWHelper::get(int id, const std::string& url, HttpAction action, HttpParameters parameters) {
  auto www = eng::Engine::Current().services().web().Get(url);
  StartCoroutine(RequestStep(id, www, std::move(action), std::move(parameters)));
}

void WWWHelper::post(int id, const std::string& url, const TextTable& data, HttpAction action,
                     HttpParameters parameters) {
  eng::WebForm form;
  for (auto& [k, v] : data) form.AddField(k, v);
  auto www = eng::Engine::Current().services().web().Post(url, form);
  StartCoroutine(RequestStep(id, www, std::move(action), std::move(parameters)));
}

// Numbers count up from 1 and are not reused after an unsubscribe, so an old number cannot remove
// a newer handler.
int WWWHelper::SubscribeOnHttpRequest(HttpRequestHandler handler) {
  OnHttpRequest[nextSubscription_] = std::move(handler);
  return nextSubscription_++;
}

void WWWHelper::UnsubscribeOnHttpRequest(int subscription) { OnHttpRequest.erase(subscription); }

eng::Routine WWWHelper::RequestStep(int id, std::shared_ptr<eng::WebRequest> www, HttpAction action,
                                    HttpParameters parameters) {
  co_await www;
  if (!OnHttpRequest.empty()) {
    // Because of the copy, a handler removed during this round is still called in it.
    auto handlers = OnHttpRequest;  // a handler may unsubscribe
    for (auto& [sub, handler] : handlers) handler(id, *www, action, parameters);
  }
  // Handlers get the request by reference and must take what they need before this.
  www->Dispose();
}
