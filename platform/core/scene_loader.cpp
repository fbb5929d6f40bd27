/*
 * Turns JSON files into prototype scenes in two passes. SceneFileReader first builds the object
 * trees recursively, while the FileContext it hands to field loaders queues references; once the
 * roots are in the scene, resolve looks up each queued path and assigns the target. Failures in
 * the reader travel as a LoadFailure exception, which parseSceneJson turns into an error string
 * and a null result. Templates take the same route as a scene of one object, and reading a file
 * may load templates through templatePrototype. Finished scenes and templates are cached by name.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/object_copy.h"
#include "platform/core/registry.h"
#include "platform/core/regular_file.h"

namespace pk {
namespace {

// Leaves the reader's recursion in one step. Each parseSceneJson call catches its own, so a
// failure inside a template reaches the outer reader as error text, which that reader puts into
// its own message.
struct LoadFailure {
  std::string message;
};

// A reference met while reading, held back because its path may name an object that comes later in
// the file.
struct Deferred {
  std::string path;
  // Null when the field wants the object itself rather than one of its components.
  const TypeInfo* type;
  std::function<void(Tracked*)> assign;
  std::string where;  // object "path": component T: field "f"
};

class FileContext : public LoadContext {
 public:
  explicit FileContext(const Registry& registry) : registry_(registry) {}
  // Set before each field is loaded; deferReference copies it, so a reference that fails much
  // later still reports the field it came from.
  std::string where;
  std::vector<Deferred> deferred;
  void deferReference(std::string path, const TypeInfo* type,
                      std::function<void(Tracked*)> assign) override {
    deferred.push_back({std::move(path), type, std::move(assign), where});
  }
  const Registry& registry() const override { return registry_; }

 private:
  const Registry& registry_;
};

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Relies on x, y and z lying next to each other in glm::vec3, so that &out.x serves as an array of
// three floats.
bool readVec3(const nlohmann::json& j, glm::vec3& out, std::string& err) {
  return parseFloats(j, &out.x, 3, err);
}

// Levels below `root` (0 for a lone object). Prototype trees are depth-limited, so recursion
// here stays shallow.
int treeHeight(const Object& root) {
  // A root whose only child has one childless child gives 2: the grandchild counts 0, the child 1,
  // the root 2.
  int height = 0;
  for (const auto& child : root.children()) height = std::max(height, 1 + treeHeight(*child));
  return height;
}

}  // namespace

class SceneFileReader {
 public:
  SceneFileReader(SceneLoader& loader, std::string file)
      : loader_(loader), file_(std::move(file)), ctx_(loader.registry()) {}

  [[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw LoadFailure{file_ + ": " + where + (where.empty() ? "" : ": ") + what};
  }

  // Objects nest at most this deep: the loader, copies and removal walk trees recursively.
  static constexpr int kMaxDepth = 64;

  std::unique_ptr<Object> readObject(const nlohmann::json& j, const std::string& parentPath,
                                     int depth = 0) {
    // Roots are read at depth 0, so an object at depth 64 is accepted and one at depth 65 is
    // refused.
    if (depth > kMaxDepth)
      fail("object under " + inQuotes(parentPath),
           "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!j.is_object()) fail("object under " + inQuotes(parentPath), "expected a JSON object");
    std::string name = "Object";
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) fail("object under " + inQuotes(parentPath), "name: expected a string");
      name = it->get<std::string>();
    }
    // The path is built from the name before anything else is read, so that later errors can say
    // which object they concern.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = "object " + inQuotes(path);
    std::unique_ptr<Object> obj;

    if (auto it = j.find("instance"); it != j.end()) {
      if (!it->is_string()) fail(where, "instance: expected a template name");
      std::string err;
      // This may read and parse another file with a reader of its own. The prototype stays owned
      // by the loader's cache, so it is cloned below and the overrides go to the copy.
      Object* proto = loader_.templatePrototype(it->get<std::string>(), err);
      if (!proto) fail(where, "instance " + inQuotes(it->get<std::string>()) + ": " + err);
      // The copy's own levels count towards the limit as well as the file's.
      if (depth + treeHeight(*proto) > kMaxDepth)
        fail(where, "instance " + inQuotes(it->get<std::string>()) + ": objects nest deeper than " +
                        std::to_string(kMaxDepth) + " levels with the template's own");
      obj = cloneTree(*proto);
      // The name is set only when the file gives one; otherwise the "Object" default would replace
      // the name the copy came with.
      if (j.contains("name")) obj->setName(name);
      // "components" and "children" are refused here, so the shared code further down finds
      // neither on an instance and applies only the simple overrides.
      for (auto e = j.begin(); e != j.end(); ++e) {
        const std::string& k = e.key();
        if (k != "instance" && k != "name" && k != "active" && k != "position" && k != "rotation" &&
            k != "scale" && k != "tag")
          fail(where, "unknown key " + inQuotes(k) + " on a template instance");
      }
    } else {
      obj = std::make_unique<Object>(name);
      for (auto e = j.begin(); e != j.end(); ++e) {
        const std::string& k = e.key();
        if (k == "name" || k == "active" || k == "position" || k == "rotation" || k == "scale" ||
            k == "tag" || k == "components" || k == "children")
          continue;
        // Handlers run before the tag, transform, components and children are read, so they must
        // not count on any of those being present.
        auto hook = SceneLoader::objectKeys().find(k);
        if (hook == SceneLoader::objectKeys().end()) fail(where, "unknown key " + inQuotes(k));
        std::string err;
        if (!hook->second(*obj, e.value(), err)) fail(where, k + ": " + err);
      }
    }

    std::string err;
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) fail(where, "active: expected true or false");
      // Only the flag is stored. Activation is left to refreshActive, which SceneManager::loadNow
      // calls on the copies it places.
      obj->activeSelf_ = it->get<bool>();
    }
    if (auto it = j.find("tag"); it != j.end()) {
      if (!it->is_string()) fail(where, "tag: expected a string");
      obj->setTag(it->get<std::string>());
    }
    if (auto it = j.find("position"); it != j.end()) {
      glm::vec3 p;
      if (!readVec3(*it, p, err)) fail(where, "position: " + err);
      obj->setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      glm::vec3 r;
      if (!readVec3(*it, r, err)) fail(where, "rotation: " + err);
      obj->setLocalEulerAngles(r);
    }
    if (auto it = j.find("scale"); it != j.end()) {
      glm::vec3 s;
      if (!readVec3(*it, s, err)) fail(where, "scale: " + err);
      obj->setLocalScale(s);
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) fail(where, "components: expected an array");
      for (const auto& cj : *it) readComponent(*obj, cj, where);
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) fail(where, "children: expected an array");
      for (const auto& chj : *it) {
        // The child comes back with its whole subtree built. parent_ is a plain back pointer set
        // before worldMoved, since the child's place in the world now depends on the parent;
        // ownership then passes to children_.
        auto child = readObject(chj, path, depth + 1);
        child->parent_ = obj.get();
        child->worldMoved();
        obj->children_.push_back(std::move(child));
      }
    }
    return obj;
  }

  // Adds one component and fills it from its JSON entry. Keys that are absent leave the field as
  // the component was created, and a key that names no field is an error rather than being
  // ignored.
  void readComponent(Object& obj, const nlohmann::json& cj, const std::string& where) {
    if (!cj.is_object()) fail(where, "components: each entry must be an object");
    auto typeIt = cj.find("type");
    if (typeIt == cj.end() || !typeIt->is_string()) fail(where, "component without a \"type\"");
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* t = loader_.registry().find(typeName);
    // The registry also knows structs, object types and types without a create function. None of
    // these can be attached to an object, so they get the same message as a name it doesn't know.
    if (!t || t->isStruct || t->isObjectType || !t->create)
      fail(where, "unknown component type " + inQuotes(typeName));
    Component* c = obj.addComponent(*t);  // a detached prototype: no callbacks run
    const std::string cwhere = where + ": component " + typeName;
    for (auto e = cj.begin(); e != cj.end(); ++e) {
      const std::string& k = e.key();
      if (k == "type") continue;
      if (k == "enabled") {
        if (!e->is_boolean()) fail(cwhere + ": field \"enabled\"", "expected true or false");
        c->enabled_ = e->get<bool>();
        continue;
      }
      const FieldInfo* f = t->findField(k);
      if (!f) fail(cwhere, "unknown field " + inQuotes(k));
      if (f->isStatic)
        fail(cwhere + ": field " + inQuotes(k), "a class-wide field is not scene data");
      // Must be set before load is called, because a reference field copies it into the queue
      // during that call.
      ctx_.where = cwhere + ": field " + inQuotes(k);
      std::string err;
      if (!f->load(c, e.value(), ctx_, err)) fail(ctx_.where, err);
    }
  }

  // The second pass. It must run after all roots have been added, because findPath starts from the
  // scene's root list. The first reference that can't be resolved ends the whole load.
  void resolve(const Scene& scene) {
    for (Deferred& d : ctx_.deferred) {
      Tracked* target = nullptr;
      Object* o = nullptr;
      if (d.path.front() == '@') {
        std::string err;
        // "@Panel" gives the cached prototype of Panel itself, not a copy. While a template is
        // being read its name is still in loadingTemplates_, so a template that names itself this
        // way is refused, just like one that places itself.
        o = loader_.templatePrototype(d.path.substr(1), err);
        if (!o) fail(d.where, "template " + inQuotes(d.path.substr(1)) + ": " + err);
      } else {
        o = scene.findPath(d.path);
        if (!o) fail(d.where, "no object at path " + inQuotes(d.path));
      }
      if (d.type) {
        target = o->getComponent(*d.type);
        if (!target) fail(d.where, "object " + inQuotes(d.path) + " has no " + d.type->name);
      } else {
        target = o;
      }
      d.assign(target);
    }
  }

 private:
  SceneLoader& loader_;
  std::string file_;
  FileContext ctx_;
};

// The table is shared by all loaders. As a local static it is built on first use, so keys can be
// registered during static initialization whatever the order of the source files.
std::map<std::string, SceneLoader::ObjectKeyHandler, std::less<>>& SceneLoader::objectKeys() {
  static std::map<std::string, ObjectKeyHandler, std::less<>> keys;
  return keys;
}

void SceneLoader::addObjectKey(std::string key, ObjectKeyHandler handler) {
  // Registering a key a second time replaces its handler.
  objectKeys()[std::move(key)] = std::move(handler);
}

namespace {
std::string tooLarge(const std::string& fileLabel) {
  return fileLabel + ": larger than " + std::to_string(SceneLoader::kMaxFileBytes / (1024 * 1024)) +
         " MB";
}

// A plain name inside its folder: no separators, no way up.
bool isPlainName(const std::string& name) {
  // The test for ".." is broad: a name such as "a..b" is refused too.
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find("..") == std::string::npos;
}
}  // namespace

bool SceneLoader::parseDocument(const std::string& fileLabel, const std::string& text,
                                nlohmann::json& doc, std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = tooLarge(fileLabel);
    return false;
  }
  // The parser keeps its own stack and a document frees itself without recursion, but copies
  // and error messages recurse: a document nested past the limit goes no further.
  doc = nlohmann::json::parse(text, nullptr, false);
  // The false passed to parse turns exceptions off, so bad input shows up as a discarded value
  // instead of a throw.
  if (doc.is_discarded()) {
    error = fileLabel + ": not valid JSON";
    return false;
  }
  // Depth is measured on the text, so the check itself doesn't walk the document. Resetting doc
  // frees the tree and leaves the caller with null.
  if (jsonNestingDepth(text) > kMaxJsonDepth) {
    doc = nullptr;
    error = fileLabel + ": arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
            " levels";
    return false;
  }
  return true;
}

bool SceneLoader::readDocument(const std::filesystem::path& file, const std::string& fileLabel,
                               const char* missing, nlohmann::json& doc, std::string& error) {
  std::string text, why;
  switch (readRegularFile(file, text, why, kMaxFileBytes)) {
    case FileReadResult::Read:
      return parseDocument(fileLabel, text, doc, error);
    case FileReadResult::Missing:
      error = fileLabel + ": " + missing;
      return false;
    case FileReadResult::TooLarge:
      error = tooLarge(fileLabel);
      return false;
    // Both cases share the message after the switch, which carries the reason readRegularFile put
    // in why.
    case FileReadResult::NotRegular:
    case FileReadResult::Failed:
      break;
  }
  error = fileLabel + ": " + why;
  return false;
}

std::unique_ptr<Scene> SceneLoader::parseSceneJson(const std::string& fileLabel,
                                                   const nlohmann::json& doc, std::string& error) {
  // LoadFailure doesn't derive from std::exception, so it needs its own handler, and its message
  // already starts with the file. Other exceptions get the label added. Either way the half-built
  // scene is destroyed and null is returned.
  try {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      throw LoadFailure{fileLabel + ": expected {\"objects\": [...]}"};
    // Scene starts with live_ false and nothing here sets it, so the result remains a prototype.
    auto scene = std::make_unique<Scene>(fileLabel, -1);
    SceneFileReader reader(*this, fileLabel);
    for (const auto& oj : doc["objects"]) scene->addRoot(reader.readObject(oj, ""));
    reader.resolve(*scene);
    return scene;
  } catch (const LoadFailure& f) {
    error = f.message;
  } catch (const std::exception& e) {
    error = fileLabel + ": " + e.what();
  }
  return nullptr;
}

std::unique_ptr<Scene> SceneLoader::parseScene(const std::string& fileLabel,
                                               const std::string& text, std::string& error) {
  nlohmann::json doc;
  if (!parseDocument(fileLabel, text, doc, error)) return nullptr;
  return parseSceneJson(fileLabel, doc, error);
}

const Scene* SceneLoader::scenePrototype(const std::string& name, std::string& error) {
  // Only names that passed the check below and loaded without error are in the cache. A failed
  // load isn't remembered, so asking again reads the file again.
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
  const std::string label = "scenes/" + name + ".json";
  if (!isPlainName(name)) {
    error = label + ": no such scene";
    return nullptr;
  }
  nlohmann::json doc;
  if (!readDocument(assets_ / "scenes" / (name + ".json"), label, "no such scene", doc, error))
    return nullptr;
  auto scene = parseSceneJson(label, doc, error);
  if (!scene) return nullptr;
  // Moving the unique_ptr into the map doesn't move the scene, so this pointer stays valid until
  // clearCache.
  const Scene* raw = scene.get();
  scenes_[name] = std::move(scene);
  return raw;
}

Object* SceneLoader::templatePrototype(const std::string& name, std::string& error) {
  // Element 0 exists because the document built below holds exactly one object.
  if (auto it = templates_.find(name); it != templates_.end()) return it->second->roots()[0].get();
  const std::string label = "templates/" + name + ".json";
  // If A places B and B places A, the list holds A and B when A is asked for again, and the load
  // stops here instead of recursing forever.
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) !=
      loadingTemplates_.end()) {
    error = label + ": template refers to itself";
    return nullptr;
  }
  // Each template placing the next is one more loader frame on the stack per file.
  if (loadingTemplates_.size() >= kMaxTemplateNesting) {
    // With 16 templates already being read, the seventeenth is refused.
    error = label + ": templates placed inside templates nest deeper than " +
            std::to_string(kMaxTemplateNesting) + " files";
    return nullptr;
  }
  if (!isPlainName(name)) {
    error = label + ": no such template";
    return nullptr;
  }
  // The file is parsed straight into the single slot of an "objects" array, so a template has the
  // shape parseSceneJson expects without copying the document.
  nlohmann::json wrapped = {{"objects", nlohmann::json::array()}};
  if (!readDocument(assets_ / "templates" / (name + ".json"), label, "no such template",
                    wrapped["objects"].emplace_back(), error))
    return nullptr;
  // The name must be on the list while the file is parsed, since nested lookups check it.
  // parseSceneJson reports load failures by returning null, so the pop also happens after a failed
  // load.
  loadingTemplates_.push_back(name);
  auto scene = parseSceneJson(label, wrapped, error);
  loadingTemplates_.pop_back();
  if (!scene) return nullptr;
  Object* root = scene->roots()[0].get();
  templates_[name] = std::move(scene);
  return root;
}

// Destroys the cached prototypes, so pointers returned earlier by scenePrototype and
// templatePrototype must not be used afterwards.
void SceneLoader::clearCache() {
  scenes_.clear();
  templates_.clear();
}

}  // namespace pk
