#pragma once
// A web server on 127.0.0.1 for tests: routes are added before start(); it listens on a free
// port in its own thread and stops when destroyed.
#include <httplib.h>

#include <string>
#include <thread>

namespace pk::testing {

class LoopbackServer {
 public:
  httplib::Server& routes() { return server_; }
  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from bind on, so early connections wait in its backlog; but a stop()
    // that comes before the listening loop has begun is lost and the loop never ends. Returning
    // only once the loop runs makes a short test's teardown safe.
    while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace pk::testing
