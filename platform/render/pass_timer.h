#pragma once
// Times the renderer's passes on the GPU (internal to the renderer; benchmarks only): waits for
// the GPU around each pass, which serialises the pipeline.
#include <chrono>

#include "platform/render/gl.h"

namespace pk {

class PassTimer {
 public:
  void enable(bool on) { on_ = on; }
  void begin() {
    if (!on_) return;
    glFinish();
    start_ = std::chrono::steady_clock::now();
  }
  // Adds the time since begin() to `ms`.
  void end(double& ms) {
    if (!on_) return;
    glFinish();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
              .count();
  }

 private:
  bool on_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace pk
