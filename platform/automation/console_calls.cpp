/*
 * Finds an operation through the registry, turns script words into its arguments, calls it on a
 * live component and formats the result. Names, argument count and target are all checked before
 * the operation runs, and each of those failures is a ConsoleError. Once it runs, a CallError
 * still counts as the script's error, while any other std::exception is logged as the game's
 * failure.
 */
#include "platform/automation/console_calls.h"

#include "platform/automation/console_members.h"
#include "platform/automation/console_paths.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace pk {
namespace {

Value parseArgument(ConsoleSession& s, const std::string& text, const ParamInfo& p) {
  // Only references need looking up; a word for any other kind is handed to the operation as text.
  if (p.kind != FieldKind::Ref) return Value(text);
  if (text == "null") return Value();
  if (text.find('.') == std::string::npos) {  // a bare type: its live instance
    std::string typeName;
    int ordinal = 1;
    if (!splitInstance(text, typeName, ordinal)) throw ConsoleError{"bad instance " + text};
    const TypeInfo* t = s.findType(typeName);
    if (!t) throw ConsoleError{"unknown type " + typeName};
    Component* c = liveInstance(s, *t, ordinal);
    if (!c) throw ConsoleError{"no " + text + " in the loaded scenes"};
    // A parameter declared as an object gets the handle of the component's object, not of the
    // component itself.
    if (p.isObjectRef) return Value(ObjectHandle{c->object().handle()});
    return Value(ObjectHandle{c->handle()});
  }
  Value v = resolvePath(s, text).value;
  if (Object* o = objectOf(v)) {
    if (p.isObjectRef) return Value(ObjectHandle{o->handle()});
    // The path gave an object but the parameter names a component type, so that component on the
    // object is passed. If there is none, the value goes on as it was read.
    if (p.refType && !componentOf(v))
      if (Component* c = o->getComponent(*p.refType)) return Value(ObjectHandle{c->handle()});
  }
  return v;
}

}  // namespace

std::string callOperation(ConsoleSession& s, const Words& w, std::size_t first) {
  if (w.size() <= first + 1) throw ConsoleError{"usage: call Type.Operation [ARG...]"};
  const std::string& target = w[first + 1];
  // The last dot splits off the operation, so the type name may hold dots itself: "A.B.Run" gives
  // "A.B" and "Run".
  auto dot = target.rfind('.');
  if (dot == std::string::npos) throw ConsoleError{"call: expected Type.Operation"};
  std::string typeName;
  int ordinal = 1;
  const std::string opName = target.substr(dot + 1);
  if (!splitInstance(target.substr(0, dot), typeName, ordinal))
    throw ConsoleError{"bad instance " + target};
  const TypeInfo* type = s.findType(typeName);
  if (!type) throw ConsoleError{"unknown type " + typeName};
  const OpInfo* op = type->findOp(opName);
  if (!op) throw ConsoleError{"unknown operation " + typeName + "." + opName};
  // Leaves out "call" and the target: "call Door.Open 2" with first 0 has 3 words and so 1
  // argument. The size check at the top keeps this from going below zero.
  const std::size_t argc = w.size() - first - 2;
  if (argc != op->params.size())
    throw ConsoleError{typeName + "." + opName + " takes " + std::to_string(op->params.size()) +
                       " argument(s), got " + std::to_string(argc)};
  std::vector<Value> args;
  for (std::size_t i = 0; i < argc; ++i)
    args.push_back(parseArgument(s, w[first + 2 + i], op->params[i]));
  Tracked* self = nullptr;
  // A static operation is called with a null self, so it works with no instance loaded and its #N
  // has no effect.
  if (!op->isStatic) {
    Component* c = liveInstance(s, *type, ordinal);
    if (!c) throw ConsoleError{"no " + typeName + " in the loaded scenes"};
    self = c;
  }
  Value result;
  try {
    result = op->call(self, args);
  } catch (const CallError& e) {
    throw ConsoleError{typeName + "." + opName + ": " + e.what()};
  } catch (const std::exception& e) {
    // A failing operation is the game's error, logged as the engine logs it; the script goes on.
    Engine::logFailure("operation", opName, static_cast<Component*>(self), e.what());
    // The same empty string as for an operation that returns nothing, so a caller can't tell the
    // two apart.
    return {};
  }
  return op->returnsValue ? formatValue(result) : std::string();
}

}  // namespace pk
