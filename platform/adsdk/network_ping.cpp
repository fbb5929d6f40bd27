/*
 * Answers a ping either from a script counted down in tick or with a real echo on a worker thread.
 * Both report through the state shared with the returned Ping: the time is stored first and the
 * done flag after it with release order, so a reader who sees done also sees the time. An
 * unanswered ping stays not done, so the caller needs its own time limit. Call shutdown before the
 * service is destroyed, since destroying a joinable std::thread terminates the program.
 */
#include "platform/adsdk/network_ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/log.h"

namespace pk {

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
      p.state()->timeMs.store(scriptedMs_, std::memory_order_release);
      p.state()->done.store(true, std::memory_order_release);
      return p;
    }
    // The scripted answer is copied here, so a later scriptAnswer does not change pings already
    // waiting.
    pending_.push_back({p.state(), scriptedFrames_, scriptedMs_});
    return p;
  }
  auto state = p.state();
  // The worker shares ownership of the state, so it can still store its result after the caller
  // has dropped the Ping.
  workers_.emplace_back([this, state, address] {
    const int rtt = echoOnce(address, 2000);
    if (rtt == -2) {
      // The exchange lets just one worker see false, so the warning is logged once even when
      // several fail together.
      if (!warned_.exchange(true))
        Log::warning(
            "ping: the system does not allow unprivileged ICMP sockets; pings never complete");
      return;
    }
    if (rtt < 0) return;  // no reply: the check times out
    state->timeMs.store(rtt, std::memory_order_release);
    state->done.store(true, std::memory_order_release);
  });
  return p;
}

void PingService::tick() {
  for (std::size_t i = 0; i < pending_.size();) {
    if (--pending_[i].framesLeft <= 0) {
      pending_[i].state->timeMs.store(pending_[i].ms, std::memory_order_release);
      pending_[i].state->done.store(true, std::memory_order_release);
      // The last entry fills the gap and the index stays, so the moved entry is still counted down
      // this frame.
      pending_[i] = pending_.back();
      pending_.pop_back();
    } else {
      ++i;
    }
  }
}

void PingService::shutdown() {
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

int PingService::echoOnce(const std::string& address, int timeoutMs) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  // Only a dotted IPv4 address parses; a host name gives -1, with no name lookup.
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
    // A datagram that is too short or not an echo reply is dropped and the wait goes on. A
    // time-out or a poll error ends the loop with -1.
    while (poll(&pfd, 1, timeoutMs) == 1) {
      unsigned char buf[512];
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n >= static_cast<ssize_t>(sizeof(icmphdr))) {
        icmphdr reply;
        // The header is copied out because a byte buffer need not be aligned for icmphdr.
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

}  // namespace pk
