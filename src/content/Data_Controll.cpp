/*
 * Registers Data_Controll so that scene data can fill its per-book lists, the flags through
 * ReadFlags and the other two straight through member pointers.
 */
#include "content/Data_Controll.h"

#include "platform/assets/registry.h"

namespace {

// std::vector<bool> has no bool& to read into, so the flags are read one by one.
void ReadFlags(Data_Controll& c, const eng::Json& v, eng::LoadContext& ctx) {
  std::vector<bool> flags;
  if (!v.is_array()) ctx.Fail("expected a list");
  std::string base = ctx.path;
  for (size_t i = 0; i < v.size(); ++i) {
    // Adds the index to the path, as in "[2]", so a failure names its entry; base puts the path
    // back afterwards.
    ctx.path = base + "[" + std::to_string(i) + "]";
    bool flag = false;
    eng::FieldTraits<bool>::Read(flag, v[i], ctx);
    flags.push_back(flag);
  }
  ctx.path = base;
  c.bookDownLoad = std::move(flags);
}

}  // namespace

static const auto reg = eng::Register<Data_Controll>("Data_Controll")
                            .FieldFn("bookDownLoad", ReadFlags)
                            .Field("bookVersion", &Data_Controll::bookVersion)
                            .Field("bundleWebPath", &Data_Controll::bundleWebPath);
