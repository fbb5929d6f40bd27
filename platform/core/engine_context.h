#pragma once
// EngineContext: what used to be process-wide and now belongs to one engine: its handle table,
// its clock, the engine and physics world that are "current" for its objects, and its lists of
// live components. Two engines in one process each run against their own context.
//
// One context is active at a time: the engine's while it runs a frame or changes its scenes
// (EngineContext::Use), the last one made otherwise. Code with no engine at all (a test that
// builds objects by hand) works against a spare context that always exists.
//
// An object keeps the context it was made in: its handle lives in that context's table and its
// live lists are that context's. A context whose engine is gone stays until the last object
// made in it is gone (an object kept by hand past its engine still removes itself safely).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace pk {

class Engine;
class PhysicsWorld;

class EngineContext {
 public:
  // The context of the engine being run (never null: the spare one when no engine exists).
  static EngineContext& active() { return active_ ? *active_ : spare(); }
  // The context code without an engine uses.
  static EngineContext& spare();

  // Makes `context` active for its lifetime, then puts the previous one back.
  class Use {
   public:
    // Nothing to switch (or switch back) when `context` is already active: each frame and
    // each engine call of a single-engine game comes here.
    explicit Use(EngineContext& context) : previous_(active_), switched_(active_ != &context) {
      if (switched_) activate(&context);
    }
    ~Use() {
      if (switched_ || active_ != previous_) activate(previous_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    EngineContext* previous_;
    bool switched_;
  };
  // Makes `context` (the spare one when null) active until the next change.
  static void activate(EngineContext* context);

  // A new context for `engine`, and its end: freed at once when nothing made in it is left,
  // else when the last of it goes.
  static EngineContext* create(Engine* engine);
  static void retire(EngineContext* context);

  Engine* engine() const { return engine_; }
  PhysicsWorld* physics() const { return physics_; }
  // A physics world attaches itself to the context it serves and detaches when it goes.
  void attachPhysics(PhysicsWorld* world) { physics_ = world; }
  void detachPhysics(const PhysicsWorld* world);

  HandleTable& handles() { return handles_; }
  const HandleTable& handles() const { return handles_; }
  TimeState& time() { return *time_; }

  // The live list of T in this context; created on the first add (never inside a frame loop
  // that only reads).
  template <class T>
  std::vector<T*>& liveList();
  template <class T>
  const std::vector<T*>& liveListOrEmpty() const;

  // Called by the handle table when its last handle goes.
  void tableEmptied();

 private:
  explicit EngineContext(Engine* engine, TimeState* clock = nullptr)
      : engine_(engine), handles_(this), time_(clock ? clock : &ownTime_) {}
  ~EngineContext() = default;
  void freeIfUnused();

  struct ListBase {
    virtual ~ListBase() = default;
  };
  template <class T>
  struct List final : ListBase {
    std::vector<T*> items;
  };
  static std::size_t nextListId();
  template <class T>
  static std::size_t listId() {
    static const std::size_t id = nextListId();
    return id;
  }

  static inline EngineContext* active_ = nullptr;
  Engine* engine_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  bool retired_ = false;
  HandleTable handles_;
  TimeState ownTime_{};
  TimeState* time_;  // ownTime_, or for the spare context the clock Time starts with
  std::vector<std::unique_ptr<ListBase>> lists_;
};

template <class T>
std::vector<T*>& EngineContext::liveList() {
  const std::size_t id = listId<T>();
  if (id >= lists_.size()) lists_.resize(id + 1);
  if (!lists_[id]) lists_[id] = std::make_unique<List<T>>();
  return static_cast<List<T>*>(lists_[id].get())->items;
}

template <class T>
const std::vector<T*>& EngineContext::liveListOrEmpty() const {
  static const std::vector<T*> none;
  const std::size_t id = listId<T>();
  if (id >= lists_.size() || !lists_[id]) return none;
  return static_cast<const List<T>*>(lists_[id].get())->items;
}

}  // namespace pk
