#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A tiny HTTP server on 127.0.0.1 with an ephemeral port, in a thread of its own. It reads each
// request's head and then either writes `response` and closes, or (stall) never answers.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::string response, bool stall = false);
    ~LoopbackServer();

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/date"; }
    int connections() const { return connections_; }

  private:
    void serve();
    bool readHead(int fd);

    std::string response_;
    bool stall_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> held_;
    std::thread thread_;
};

// An HTTP/1.1 answer that closes the connection; without its length the body ends with it.
std::string httpAnswer(const std::string& statusLine, const std::string& body,
                       bool withLength = true);

// Proxies from the environment would take loopback requests elsewhere.
void bypassProxies();

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused.
class ClosedPort {
  public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/date"; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace test
