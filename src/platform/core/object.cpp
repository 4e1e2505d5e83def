/*
 * Numbers objects from 1 and clears the token's pointer on destruction, nulling Refs.
 */
#include "platform/core/object.h"

namespace eng {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::allocate_shared<LifeToken>(SmallBlockAllocator<LifeToken>())) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace eng
