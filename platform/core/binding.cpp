/*
 * Turns a scene's JSON binding into a resolved type, operation and argument, and later runs that
 * operation on its target. Loading looks up the names in the registry and stores pointers, so a
 * call does no name lookup. References to objects are filled in later through the load context,
 * and remapping redirects them when a tree is copied. Each call finds the target afresh, picks the
 * argument and runs the operation under the engine's guard.
 */
#include "platform/core/binding.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace pk {

bool Codec<Binding>::fromJson(const nlohmann::json& j, Binding& out, LoadContext& ctx,
                              std::string& err) {
  if (!j.is_object()) return err = "a binding is {\"target\", \"type\", \"op\", \"arg\"}", false;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "type" && it.key() != "op" && it.key() != "arg")
      return err = "binding: unknown key \"" + it.key() + "\"", false;
  auto type = j.find("type");
  auto op = j.find("op");
  if (type == j.end() || !type->is_string() || op == j.end() || !op->is_string())
    return err = "binding needs \"type\" and \"op\" strings", false;
  const std::string typeName = type->get<std::string>();
  const std::string opName = op->get<std::string>();
  out.type = ctx.registry().find(typeName);
  if (!out.type) return err = "binding: unknown type \"" + typeName + "\"", false;
  out.op = out.type->findOp(opName);
  if (!out.op) return err = "binding: unknown operation \"" + opName + "\" of " + typeName, false;
  auto target = j.find("target");
  // A null target counts as an omitted one, which only a static operation accepts.
  if (target != j.end() && !target->is_null()) {
    if (!Codec<Ref<Object>>::fromJson(*target, out.target, ctx, err)) return false;
  } else if (!out.op->isStatic) {
    return err = "binding " + typeName + "." + opName + " needs a \"target\"", false;
  }
  auto arg = j.find("arg");
  out.hasArg = arg != j.end();
  const std::size_t params = out.op->params.size();
  // invoke has room for a single argument, so operations with more parameters are refused at load.
  if (params > 1)
    return err = "binding: " + typeName + "." + opName + " takes " + std::to_string(params) +
                 " arguments; a binding passes at most one",
           false;
  if (out.hasArg && params == 0)
    return err = "binding: " + typeName + "." + opName + " takes no argument", false;
  // An operation that takes an argument may still load without one; invoke then passes the
  // caller's dynamicArg.
  if (!out.hasArg) return true;
  const ParamInfo& p = out.op->params[0];
  if (p.kind == FieldKind::Ref) {
    if (!arg->is_string()) return err = "binding: the argument must be an object path", false;
    // The lambda writes through this pointer after fromJson has returned, so the Binding must stay
    // at the same address until the references are resolved.
    Value* slot = &out.arg;
    ctx.deferReference(arg->get<std::string>(), p.refType,
                       [slot](Tracked* t) { *slot = Value(ObjectHandle{t->handle()}); });
    return true;
  }
  // The JSON literal decides the stored type, not the parameter's kind: 2 becomes an int, 2.0 a
  // float. Null, arrays and objects are refused.
  switch (arg->type()) {
    case nlohmann::json::value_t::boolean:
      out.arg = Value(arg->get<bool>());
      break;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      out.arg = Value(arg->get<int>());
      break;
    case nlohmann::json::value_t::number_float:
      out.arg = Value(arg->get<float>());
      break;
    case nlohmann::json::value_t::string:
      out.arg = Value(arg->get<std::string>());
      break;
    default:
      return err = "binding: the argument must be a number, a string or a bool", false;
  }
  return true;
}

void Codec<Binding>::remap(Binding& b, const Remapper& map) {
  Codec<Ref<Object>>::remap(b.target, map);
  // An object argument sits inside a Value, out of reach of the Ref codec, so its handle is
  // remapped here. If the map yields null, the old handle stays.
  if (auto* h = b.arg.as<ObjectHandle>(); h && h->handle)
    if (Tracked* t = map(h->handle)) b.arg = Value(ObjectHandle{t->handle()});
}

bool Binding::calls(std::string_view typeName, std::string_view opName) const {
  return type && op && type->name == typeName && op->name == opName;
}

std::string Binding::describe() const {
  if (!type || !op) return "null";
  std::string s = type->name + "." + op->name;
  if (hasArg) s += "(" + formatValue(arg) + ")";
  return s;
}

bool Binding::invoke(const Value* dynamicArg) const {
  if (!type || !op) return false;
  Tracked* self = nullptr;
  if (!op->isStatic) {
    Object* o = target.get();
    if (!o) {
      Log::error("binding " + describe() + ": its target no longer exists");
      return false;
    }
    if (type->isObjectType)
      self = o;
    else
      self = o->getComponent(*type);
    if (!self) {
      Log::error("binding " + describe() + ": \"" + o->path() + "\" has no " + type->name);
      return false;
    }
  }
  // The binding's own argument wins: with arg 2 and a dynamic 0.7, the operation gets 2. With
  // neither, n stays 0 and the span is empty.
  Value args[1];
  std::size_t n = 0;
  if (op->params.size() == 1) {
    if (hasArg)
      args[n++] = arg;
    else if (dynamicArg)
      args[n++] = *dynamicArg;
  }
  const Component* owner = type->isObjectType || !self ? nullptr : static_cast<Component*>(self);
  return Engine::guarded("binding", describe(), owner,
                         [&] { op->call(self, std::span<const Value>(args, n)); });
}

// Results are dropped, so a binding whose target is gone does not stop the ones after it.
void invokeAll(const std::vector<Binding>& bindings, const Value* dynamicArg) {
  // By index, on a copy of the size: a call may load a scene but never edits this list.
  for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].invoke(dynamicArg);
}

}  // namespace pk
