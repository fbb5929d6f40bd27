#pragma once
// ServicePlug<S>: a process-wide service slot (the store, the sound device, the URL opener)
// filled for as long as the plug lives. The owner keeps the plug next to the service it plugs
// in, so the slot is emptied before the service goes, in member order, with nothing to
// remember in a destructor.
#include <utility>

namespace pk {

template <class Service>
class ServicePlug {
 public:
  using Slot = void (*)(Service*);
  ServicePlug() = default;
  ServicePlug(Slot slot, Service* service) : slot_(slot) { slot_(service); }
  ~ServicePlug() { unplug(); }
  ServicePlug(ServicePlug&& other) noexcept : slot_(std::exchange(other.slot_, nullptr)) {}
  ServicePlug& operator=(ServicePlug&& other) noexcept {
    if (this != &other) {
      unplug();
      slot_ = std::exchange(other.slot_, nullptr);
    }
    return *this;
  }
  ServicePlug(const ServicePlug&) = delete;
  ServicePlug& operator=(const ServicePlug&) = delete;

  // Empties the slot now (nothing when already unplugged).
  void unplug() {
    if (slot_) std::exchange(slot_, nullptr)(nullptr);
  }

 private:
  Slot slot_ = nullptr;
};

}  // namespace pk
