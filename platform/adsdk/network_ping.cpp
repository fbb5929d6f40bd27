/*
 * Measures a round trip to an address and hands the caller a Ping at once, whose shared state is
 * filled in later. The answer comes from one of three places: a scripted countdown advanced by
 * tick, a worker thread that sends an ICMP echo, or, in the browser, a timed request answered
 * through a ticket. Each stores the time first and the done flag last. A ping that fails is left
 * not done, so the caller has to apply its own time limit.
 */
#include "platform/adsdk/network_ping.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <unordered_map>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/log.h"

namespace pk {

#ifdef __EMSCRIPTEN__
// A browser page cannot send ICMP. Its round trip is a timed request to the page's own origin
// (the same server that served the game, so nothing new is contacted), answered on the main
// thread by the browser's event loop; no answer within two seconds and the ping never completes,
// as a lost echo.
namespace {
// Holds a shared reference to each state while its request is in flight, so the answer has
// somewhere to land even if the caller has dropped its Ping.
std::unordered_map<std::uint32_t, std::shared_ptr<Ping::State>>& browserPings() {
  static std::unordered_map<std::uint32_t, std::shared_ptr<Ping::State>> pings;
  return pings;
}
std::uint32_t g_nextPing = 1;

// clang-format off
EM_JS(void, pk_ping_start, (std::uint32_t ticket), {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), 2000);
  const sent = performance.now();
  fetch(location.origin + '/', {method: 'HEAD', cache: 'no-store', credentials: 'omit',
                                signal: controller.signal})
    .then(() => Module._pk_ping_done(ticket, Math.round(performance.now() - sent)))
    .catch(() => Module._pk_ping_done(ticket, -1))
    .finally(() => clearTimeout(timer));
});
// clang-format on
}  // namespace
#endif

PingService& PingService::get() {
  static PingService s;
  return s;
}

Ping PingService::start(const std::string& address) {
  started_.push_back(address);
  Ping p;
  if (mode_ == Mode::Scripted) {
    if (scriptedTimeout_) return p;  // never completes
    if (scriptedFrames_ <= 0) {
      // The time goes in before done, both with release order, so a reader that sees done with
      // acquire order also sees the time.
      p.state()->timeMs.store(scriptedMs_, std::memory_order_release);
      p.state()->done.store(true, std::memory_order_release);
      return p;
    }
    pending_.push_back({p.state(), scriptedFrames_, scriptedMs_});
    return p;
  }
  auto state = p.state();
#ifdef __EMSCRIPTEN__
  const std::uint32_t ticket = g_nextPing++;
  // The ticket is registered before the request starts, because the answer finds its state only
  // through this map.
  browserPings().emplace(ticket, state);
  pk_ping_start(ticket);
#else
  // The worker captures the state by value, which keeps it alive, but uses the service through
  // this, so the service must outlive the thread.
  workers_.emplace_back([this, state, address] {
    const int rtt = echoOnce(address, 2000);
    if (rtt == -2) {
      // Several workers may get -2 at once; the exchange lets only the first one log.
      if (!warned_.exchange(true))
        Log::warning(
            "ping: the system does not allow unprivileged ICMP sockets; pings never complete");
      return;
    }
    if (rtt < 0) return;  // no reply: the check times out
    state->timeMs.store(rtt, std::memory_order_release);
    state->done.store(true, std::memory_order_release);
  });
#endif
  return p;
}

void PingService::tick() {
  for (std::size_t i = 0; i < pending_.size();) {
    // With framesLeft at 2, the first tick leaves 1 and the second completes the ping.
    if (--pending_[i].framesLeft <= 0) {
      pending_[i].state->timeMs.store(pending_[i].ms, std::memory_order_release);
      pending_[i].state->done.store(true, std::memory_order_release);
      // The last entry fills the gap and i stays put, so the moved entry still gets its countdown
      // this tick. Order is not kept.
      pending_[i] = pending_.back();
      pending_.pop_back();
    } else {
      ++i;
    }
  }
}

void PingService::shutdown() {
  // Joining waits for echoes still in progress; destroying a joinable thread would end the
  // program.
  for (std::thread& t : workers_)
    if (t.joinable()) t.join();
  workers_.clear();
  pending_.clear();
}

std::vector<std::string> PingService::takeStarted() {
  std::vector<std::string> out;
  out.swap(started_);
  return out;
}

#ifdef __EMSCRIPTEN__
int PingService::echoOnce(const std::string&, int) { return -2; }
#else
// Returns the round trip in milliseconds, where 0 is a valid fast reply, -1 for no usable reply
// and -2 when the system refuses this kind of socket.
int PingService::echoOnce(const std::string& address, int timeoutMs) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  // Only a numeric IPv4 address passes; a host name gives -1, as no lookup is done.
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return -1;
  const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
  if (fd < 0) return (errno == EACCES || errno == EPERM || errno == EPROTONOSUPPORT) ? -2 : -1;
  icmphdr req{};
  req.type = ICMP_ECHO;
  req.un.echo.sequence = htons(1);  // the kernel sets the id and the checksum of a datagram echo
  const auto sent = std::chrono::steady_clock::now();
  int result = -1;
  if (sendto(fd, &req, sizeof req, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
      static_cast<ssize_t>(sizeof req)) {
    pollfd pfd{fd, POLLIN, 0};
    while (poll(&pfd, 1, timeoutMs) == 1) {
      unsigned char buf[512];
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      // Datagrams too short for a header, or of another type, are passed over and the wait goes
      // on.
      if (n >= static_cast<ssize_t>(sizeof(icmphdr))) {
        icmphdr reply;
        std::memcpy(&reply, buf, sizeof reply);
        if (reply.type == ICMP_ECHOREPLY) {
          result = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - sent)
                                        .count());
          break;
        }
      }
    }
  }
  close(fd);
  return result;
}
#endif

}  // namespace pk

#ifdef __EMSCRIPTEN__
// The page's answer to a ping started above.
extern "C" EMSCRIPTEN_KEEPALIVE void pk_ping_done(std::uint32_t ticket, int ms) {
  auto& pings = pk::browserPings();
  auto it = pings.find(ticket);
  if (it == pings.end()) return;
  // A negative time means the request failed or was aborted: the ticket is dropped and done stays
  // unset.
  if (ms >= 0) {
    it->second->timeMs.store(ms, std::memory_order_release);
    it->second->done.store(true, std::memory_order_release);
  }
  pings.erase(it);
}
#endif
