#include "platform/automation/console_paths.h"

#include <charconv>
#include <climits>

#include "platform/automation/console_members.h"
#include "platform/automation/console_numbers.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace pk {
namespace {

// One step of a path: a name with an optional index.
struct Segment {
  std::string name;
  long long index = -1;  // wide, so that a huge index is out of range rather than wrapped
};

// Splits "a.b[3].c" into segments.
bool splitPath(const std::string& path, std::vector<Segment>& out, std::string& err) {
  std::size_t i = 0;
  while (i <= path.size()) {
    auto dot = path.find('.', i);
    std::string part = path.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    Segment s;
    auto br = part.find('[');
    if (br != std::string::npos) {
      if (part.back() != ']') return err = "bad index in " + path, false;
      long long idx;
      std::string num = part.substr(br + 1, part.size() - br - 2);
      auto res = std::from_chars(num.data(), num.data() + num.size(), idx);
      if (res.ec != std::errc() || res.ptr != num.data() + num.size() || idx < 0)
        return err = "bad index in " + path, false;
      s.index = idx;
      part = part.substr(0, br);
    }
    if (part.empty()) return err = "malformed path " + path, false;
    s.name = part;
    out.push_back(std::move(s));
    if (dot == std::string::npos) break;
    i = dot + 1;
  }
  return true;
}

}  // namespace

bool splitInstance(const std::string& name, std::string& typeName, int& ordinal) {
  typeName = name;
  ordinal = 1;
  auto hash = name.find('#');
  if (hash == std::string::npos) return true;
  long long n;
  if (!parseWholeNumber(name.substr(hash + 1), n) || n < 1 || n > INT_MAX) return false;
  ordinal = static_cast<int>(n);
  typeName = name.substr(0, hash);
  return true;
}

Component* liveInstance(ConsoleSession& s, const TypeInfo& type, int ordinal) {
  std::vector<Component*> all;
  s.engine().scenes().findAll(type, all);
  std::vector<Component*> ordered;
  for (Component* c : all)
    if (c->isActiveAndEnabled()) ordered.push_back(c);
  for (Component* c : all)
    if (!c->isActiveAndEnabled()) ordered.push_back(c);
  if (ordinal < 1 || static_cast<std::size_t>(ordinal) > ordered.size()) return nullptr;
  return ordered[static_cast<std::size_t>(ordinal - 1)];
}

namespace {

// The members every object has (and a component's "enabled"), readable on a bare component.
bool isObjectMember(std::string_view m) {
  return m == "position" || m == "localPosition" || m == "rotation" || m == "localRotation" ||
         m == "localScale" || m == "active" || m == "activeSelf" || m == "name" || m == "tag" ||
         m == "parent" || m == "enabled";
}

// Steps into the value a path has reached so far: list elements and plain-struct members.
// `kind`, `elementKind` and `structType` describe `r.value` as the registry does.
struct Walk {
  ResolvedPath& r;
  const std::string& path;
  FieldKind kind;
  FieldKind elementKind;
  const TypeInfo* structType;
  bool absent = false;

  void index(long long at, const std::string& listName) {
    auto* list = r.value.as<ValueList>();
    if (kind != FieldKind::List || (!list && !absent))
      throw ConsoleError{listName + " is not an array"};
    r.steps.push_back(static_cast<std::size_t>(at));
    if (!absent) {
      if (static_cast<std::size_t>(at) >= list->size())
        throw ConsoleError{path + ": index out of range (length " + std::to_string(list->size()) +
                           ")"};
      Value element = (*list)[static_cast<std::size_t>(at)];
      r.value = std::move(element);
    }
    kind = elementKind;
    elementKind = FieldKind::Int;  // a list of lists is not described further
  }

  // A struct that is not there (an optional one, empty) reads null in every member; the names
  // are still checked against its type.
  void member(const FieldInfo& f) {
    const std::size_t at = static_cast<std::size_t>(&f - structType->fields.data());
    r.steps.push_back(at);
    auto* members = r.value.as<ValueList>();
    absent = absent || !members || at >= members->size();
    if (absent) {
      r.value = Value();
    } else {
      Value v = (*members)[at];
      r.value = std::move(v);
    }
    kind = f.kind;
    elementKind = f.elementKind;
    structType = f.structType;
  }
};

}  // namespace

ResolvedPath resolvePath(ConsoleSession& s, const std::string& path) {
  std::vector<Segment> segs;
  std::string err;
  if (!splitPath(path, segs, err)) throw ConsoleError{err};
  std::string typeName;
  int ordinal = 1;
  if (!splitInstance(segs[0].name, typeName, ordinal))
    throw ConsoleError{"bad instance in " + path};
  const TypeInfo* type = s.findType(typeName);
  if (!type || type->isStruct) throw ConsoleError{"unknown type " + typeName};
  ResolvedPath r;
  if (segs.size() < 2) {
    Component* c = liveInstance(s, *type, ordinal);
    r.value = c ? Value(ObjectHandle{c->handle()}) : Value();
    return r;
  }
  const FieldInfo* f = type->findField(segs[1].name);
  if (!f && !isObjectMember(segs[1].name))
    throw ConsoleError{"unknown field " + typeName + "." + segs[1].name};
  if (!f) {
    // The component's own object, when no field has the name: `WorldText.position`.
    Component* c = liveInstance(s, *type, ordinal);
    if (!c) throw ConsoleError{"no " + typeName + " in the loaded scenes"};
    r.memberOf = Value(ObjectHandle{c->handle()});
    r.member = segs[1].name;
    r.value = readMember(r.memberOf, r.member);
  } else {
    r.field = f;
    if (!f->isStatic) {
      Component* c = liveInstance(s, *type, ordinal);
      if (!c) throw ConsoleError{"no " + typeName + " in the loaded scenes"};
      r.owner = c;
    }
    r.value = f->get(r.owner);
  }
  Walk walk{r, path, f ? f->kind : FieldKind::Ref, f ? f->elementKind : FieldKind::Int,
            f ? f->structType : nullptr};
  if (f && segs[1].index >= 0) walk.index(segs[1].index, typeName + "." + f->name);
  for (std::size_t i = 2; i < segs.size(); ++i) {
    const std::string& m = segs[i].name;
    if (m == "length" && r.value.is<ValueList>()) {
      r.value = Value(static_cast<int>(r.value.as<ValueList>()->size()));
      r.field = nullptr;
      continue;
    }
    if (r.field && walk.kind == FieldKind::Struct && walk.structType) {
      const FieldInfo* sf = walk.structType->findField(m);
      if (!sf) throw ConsoleError{"unknown member " + m + " in " + path};
      walk.member(*sf);
      if (segs[i].index >= 0) walk.index(segs[i].index, path);
      continue;
    }
    if (const glm::vec3* v = r.value.as<glm::vec3>(); v && (m == "x" || m == "y" || m == "z")) {
      // One coordinate of a vector read so far (`.position.z`), for ordered checks.
      r.value = Value((*v)[m == "x" ? 0 : m == "y" ? 1 : 2]);
      r.field = nullptr;
      r.member.clear();
      continue;
    }
    if (!r.value.is<ObjectHandle>())
      throw ConsoleError{path + ": " + m + " of a " + valueKindName(r.value)};
    Value ref = r.value;
    r.member = m;
    r.memberOf = ref;
    r.field = nullptr;
    r.steps.clear();
    r.value = readMember(ref, m);
    if (segs[i].index >= 0) {
      auto* list = r.value.as<ValueList>();
      if (!list || static_cast<std::size_t>(segs[i].index) >= list->size())
        throw ConsoleError{path + ": index out of range"};
      Value element = (*list)[static_cast<std::size_t>(segs[i].index)];
      r.value = std::move(element);
      r.member.clear();
    }
  }
  r.kind = walk.kind;
  return r;
}

// A field's value is written whole: the element or member the path names is replaced inside a
// copy of it, and the field's own codec converts and checks the lot, so a bad value changes
// nothing.
void setPath(ConsoleSession& s, const std::string& path, const std::string& text) {
  ResolvedPath r = resolvePath(s, path);
  if (!r.member.empty()) return writeMember(r.memberOf, r.member, text);
  if (!r.field) throw ConsoleError{"cannot set " + path};
  Value v(text);
  if (r.kind == FieldKind::Ref)
    v = text == "null" ? Value() : resolvePath(s, text).value;  // an object given as Type.field
  Value whole = r.field->get(r.owner);
  Value* place = &whole;
  for (std::size_t at : r.steps) {
    auto* items = std::get_if<ValueList>(&place->v);
    if (!items || at >= items->size()) throw ConsoleError{"cannot set " + path + ": it is null"};
    place = &(*items)[at];
  }
  *place = std::move(v);
  std::string err;
  if (!r.field->set(r.owner, whole, err)) throw ConsoleError{path + ": " + err};
}

}  // namespace pk
