/*
 * Clones object trees in two passes. The first copies objects, components and fields while
 * recording which copy stands for each source handle; the second redirects the references held by
 * copied components. References have to wait because one may name an object that is copied later.
 * The copies come back without a scene and inactive, for the caller to place.
 */
#include "platform/core/object_copy.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/registry.h"

namespace pk {

class ObjectCopier {
 public:
  std::unique_ptr<Object> copy(const Object& src) {
    auto dst = std::make_unique<Object>(src.name_);
    dst->tag_ = src.tag_;
    dst->activeSelf_ = src.activeSelf_;
    dst->localPosition_ = src.localPosition_;
    dst->localRotation_ = src.localRotation_;
    dst->localScale_ = src.localScale_;
    // Recorded for objects and components alike, since a reference may name either.
    map_.push_back({src.handle(), dst.get()});
    dst->components_.reserve(src.components_.size());
    for (const auto& c : src.components_) {
      const TypeInfo& t = *c->type_;
      std::unique_ptr<Component> copy = t.create();
      copy->object_ = dst.get();
      copy->type_ = &t;
      copy->enabled_ = c->enabled_;
      t.copyFields(copy.get(), c.get());
      if (t.hasReferences()) remapNeeded_.push_back(copy.get());
      map_.push_back({c->handle(), copy.get()});
      dst->components_.push_back(std::move(copy));
    }
    dst->children_.reserve(src.children_.size());
    for (const auto& ch : src.children_) {
      auto child = copy(*ch);
      child->parent_ = dst.get();
      child->worldMoved();
      dst->children_.push_back(std::move(child));
    }
    return dst;
  }

  // Run once, after the last copy(). References into the copied set move to the copies; others
  // keep naming what they named before.
  void remap() {
    if (remapNeeded_.empty()) return;
    // A short map is scanned in order; above 24 entries it is sorted by slot index for binary
    // search.
    const bool sorted = map_.size() > 24;
    if (sorted)
      std::sort(map_.begin(), map_.end(),
                [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    const Remapper remapper = [&](Handle h) -> Tracked* {
      if (sorted) {
        auto it =
            std::lower_bound(map_.begin(), map_.end(), h.index,
                             [](const auto& e, std::uint32_t i) { return e.first.index < i; });
        // The index only finds the place; the full handle must match, generation included.
        if (it != map_.end() && it->first == h) return it->second;
      } else {
        for (const auto& e : map_)
          if (e.first == h) return e.second;
      }
      return HandleTable::get(h);
    };
    for (Component* c : remapNeeded_) c->type_->remapFields(c, remapper);
  }

 private:
  std::vector<std::pair<Handle, Tracked*>> map_;
  std::vector<Component*> remapNeeded_;
};

std::unique_ptr<Object> cloneTree(const Object& source) {
  ObjectCopier copier;
  auto root = copier.copy(source);
  copier.remap();
  return root;
}

std::vector<std::unique_ptr<Object>> cloneRoots(const std::vector<std::unique_ptr<Object>>& roots) {
  // One copier serves all the roots, so a reference from one root's tree into another's lands on
  // the copy.
  ObjectCopier copier;
  std::vector<std::unique_ptr<Object>> out;
  out.reserve(roots.size());
  for (const auto& r : roots) out.push_back(copier.copy(*r));
  copier.remap();
  return out;
}

}  // namespace pk
