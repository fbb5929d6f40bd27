#pragma once
// Binding: one entry of a button's (or slider's, or drag area's) list: `target →
// Type.Operation(arg)`. Scene form: {"target": "Canvas/Menu", "type": "MainMenuScript", "op":
// "PlayClicked", "arg": 2}. "target" may be omitted for class-wide operations; "type": "Object"
// calls object operations (SetActive) on the target itself. The type, the operation and the
// argument are checked when the scene loads, so a misspelt name fails the load instead of a click.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/codec.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/value.h"

namespace pk {

struct OpInfo;

struct Binding {
  Ref<Object> target;
  const TypeInfo* type = nullptr;
  const OpInfo* op = nullptr;
  Value arg;
  bool hasArg = false;

  // Calls the operation; `dynamicArg` is passed when the binding has no argument of its own and
  // the operation takes one (a slider's value). Failures are logged; false when it did not run.
  bool invoke(const Value* dynamicArg = nullptr) const;
  bool calls(std::string_view typeName, std::string_view opName) const;
  std::string describe() const;  // "MainMenuScript.PlayClicked(2)"
};

template <>
struct Codec<Binding> {
  static constexpr FieldKind kind = FieldKind::Struct;
  static constexpr bool holdsRefs = true;  // the target (and an object argument)
  static bool fromJson(const nlohmann::json& j, Binding& out, LoadContext& ctx, std::string& err);
  static Value toValue(const Binding& b) { return Value(b.describe()); }
  static bool fromValue(const Value&, Binding&, std::string& err) {
    err = "bindings are set in the scene";
    return false;
  }
  static void remap(Binding& b, const Remapper& map);
};

// Calls each binding of the list in order.
void invokeAll(const std::vector<Binding>& bindings, const Value* dynamicArg = nullptr);

}  // namespace pk
