#pragma once
// LineRenderer: a line through its positions, its width running from startWidth at the first
// point to endWidth at the last, in its material's colour. With useWorldSpace the positions are
// world points, else points in the object's own space. Headless nothing is drawn: what a user
// would see is what `show` prints, "line (x, y, z) (x, y, z) width 0.10 colour (r, g, b, a)".
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace eng {

class LineRenderer final : public Renderer {
 public:
  float startWidth = 1;
  float endWidth = 1;
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; a negative count gives none.
  void SetPositionCount(int count);
  // Throw BadInput for an index outside 0 to positionCount() - 1.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  // The points in world space, whichever space they are kept in.
  std::vector<Vec3> WorldPositions() const;

  std::string ShowState() const override;

  // Content sets the points directly.
  std::vector<Vec3>& positionsMutable() { return positions_; }

 private:
  size_t Checked(int index) const;
  std::vector<Vec3> positions_;
};

}  // namespace eng
