#pragma once
// The state a shelf item shows for its book. 0 means no state was set yet.
#include <cstdint>

enum class BookItemState : int32_t { NoDownLoad = 1, DownLoad = 2, Play = 3, Disable = 4 };
