/*
 * Keeps a line's points and reports them as text. Content fills the vector directly, while code
 * sizes it with SetPositionCount and then sets points by index, with Checked guarding each access.
 * ShowState takes its points from WorldPositions, so the text is in world space either way.
 */
#include "platform/render/line_renderer.h"

#include <cstdio>

#include "platform/core/gameobject.h"

namespace eng {

namespace {
const auto kLineRenderer = Register<LineRenderer>("LineRenderer")
                               .Field("startWidth", &LineRenderer::startWidth)
                               .Field("endWidth", &LineRenderer::endWidth)
                               .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                               .FieldFn("positions",
                                        [](LineRenderer& l, const Json& v, LoadContext& ctx) {
                                          FieldTraits<std::vector<Vec3>>::Read(l.positionsMutable(), v, ctx);
                                        })
                               .FieldFn("material", ReadMaterial);
}  // namespace

void LineRenderer::SetPositionCount(int count) {
  // The sign is tested before the cast, since a negative int would become a huge size_t. Going
  // from 3 points to 5 keeps the first three; going to 2 drops the last.
  positions_.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

size_t LineRenderer::Checked(int index) const {
  // With 2 points only 0 and 1 pass; an empty line refuses every index.
  if (index < 0 || index >= positionCount())
    throw BadInput("no point " + std::to_string(index) + " on the line of " +
                   gameObject().DescribeForError() + " (it has " + std::to_string(positionCount()) + ")");
  return static_cast<size_t>(index);
}

void LineRenderer::SetPosition(int index, Vec3 position) { positions_[Checked(index)] = position; }

Vec3 LineRenderer::GetPosition(int index) const { return positions_[Checked(index)]; }

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vec3> out;
  for (const Vec3& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

std::string LineRenderer::ShowState() const {
  std::string out = "line";
  for (const Vec3& p : WorldPositions()) out += " " + ToString(p);
  char buf[128];
  // The exact comparison only picks the wording: 0.101 and 0.104 differ and print as "0.10 to
  // 0.10".
  if (startWidth == endWidth)
    std::snprintf(buf, sizeof buf, " width %.2f", static_cast<double>(startWidth));
  else
    std::snprintf(buf, sizeof buf, " width %.2f to %.2f", static_cast<double>(startWidth),
                  static_cast<double>(endWidth));
  out += buf;
  // Relies on the material never being null, which ReadMaterial upholds by assigning a newly made
  // one.
  const Color& c = material->color;
  std::snprintf(buf, sizeof buf, " colour (%.2f, %.2f, %.2f, %.2f)", static_cast<double>(c.r),
                static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
  return out + buf;
}

}  // namespace eng
