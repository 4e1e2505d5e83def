#pragma once
// Ease curves of the tween engine: the eased fraction of a change for its elapsed fraction.
namespace eng {

enum class Ease { Linear, OutSine, OutCubic, OutExpo, InExpo };

// t is clamped to [0, 1]; every curve maps 0 to 0 and 1 to 1 exactly.
float EaseValue(Ease ease, float t);

}  // namespace eng
