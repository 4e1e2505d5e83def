#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace eng {

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The exponential curves only approach their ends; pin them so a finished tween lands exactly.
  if (t == 0.0f || t == 1.0f) return t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutSine:
      return std::sin(t * 3.14159265358979323846f * 0.5f);
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * (t - 1.0f));
  }
  return t;
}

}  // namespace eng
