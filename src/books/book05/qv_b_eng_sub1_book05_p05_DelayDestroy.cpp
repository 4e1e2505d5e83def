/*
 * Waits in a coroutine begun by Start and then destroys the whole game object, not just this
 * component, so everything the firework carries goes with it.
 */
#include "books/book05/qv_b_eng_sub1_book05_p05_DelayDestroy.h"

#include "platform/assets/registry.h"
#include "platform/core/gameobject.h"

void qv_b_eng_sub1_book05_p05_DelayDestroy::Start() { StartCoroutine("DelayCall", DelayCall(1.0f)); }

eng::Routine qv_b_eng_sub1_book05_p05_DelayDestroy::DelayCall(float seconds) {
  co_await eng::Seconds(seconds);
  eng::Destroy(&gameObject());
}

static const auto reg =
    eng::Register<qv_b_eng_sub1_book05_p05_DelayDestroy>("qv_b_eng_sub1_book05_p05_DelayDestroy");
