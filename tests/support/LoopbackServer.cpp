/*
 * Gives network tests a local peer whose behaviour they choose: a fixed answer, silence or a
 * refused connection. The server listens before its thread starts, so a client may connect as soon
 * as the object exists. The thread takes one connection at a time and waits for input in steps of
 * 20 ms, so that it soon sees the stop flag.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace test {

namespace {

// Binds a TCP socket to 127.0.0.1 on a port the system picks; returns the socket and the port.
int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("LoopbackServer: socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads the choice back.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("LoopbackServer: bind() to 127.0.0.1 failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// False on a timeout or a poll error. A peer that hung up counts as readable, and the next recv
// then returns 0.
bool readable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

}  // namespace

LoopbackServer::LoopbackServer(std::string response, bool stall)
    : response_(std::move(response)), stall_(stall) {
    listenFd_ = bindLoopback(port_);
    // A destructor does not run when its constructor throws, so the socket is closed here.
    if (::listen(listenFd_, 8) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("LoopbackServer: listen() failed");
    }
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // Joined before the sockets are closed, as the thread still uses them and fills held_ without
    // a lock.
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listenFd_);
}

bool LoopbackServer::readHead(int fd) {
    std::string head;
    char buffer[512];
    // Searches everything received so far, because the blank line that ends the head may be split
    // over two reads.
    while (!stop_ && head.find("\r\n\r\n") == std::string::npos) {
        if (!readable(fd, 20)) continue;
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return !stop_;
}

void LoopbackServer::serve() {
    while (!stop_) {
        if (!readable(listenFd_, 20)) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        ++connections_;
        if (stall_) {
            held_.push_back(fd);
            continue;
        }
        if (readHead(fd)) {
            std::size_t sent = 0;
            while (sent < response_.size()) {
                // send may take only part of the answer, so the loop goes on from there.
                // MSG_NOSIGNAL makes a closed peer an error instead of a signal that ends the
                // process.
                ssize_t put =
                    ::send(fd, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
                if (put <= 0) break;
                sent += static_cast<std::size_t>(put);
            }
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

ClosedPort::ClosedPort() {
    fd_ = bindLoopback(port_);
}

ClosedPort::~ClosedPort() {
    ::close(fd_);
}

std::string httpAnswer(const std::string& statusLine, const std::string& body, bool withLength) {
    std::string head = "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/plain\r\n";
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "Connection: close\r\n\r\n" + body;
}

void bypassProxies() {
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        unsetenv(name);
}

}  // namespace test
