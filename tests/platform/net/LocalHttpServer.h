/*
 * Accepts connections one at a time on a background thread, while the test thread sets replies and
 * reads the request count. The reply is shared under a mutex, and the counter and stop flag are
 * atomic. Connections left unanswered stay open until the destructor has joined the thread.
 */
#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests: answers every request with
// the reply set last, or holds the connection open without answering.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false;  // never answer
    };

    LocalHttpServer() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the system pick a free port, so servers can exist side by side; getsockname
        // then reads back the number that Url needs.
        addr.sin_port = 0;
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listenFd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket is listening and port_ is set.
        thread_ = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // Join comes before the closes: Run uses held_ and listenFd_ without a lock.
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listenFd_);
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void SetReply(Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_ = std::move(reply);
    }
    int RequestCount() const { return requests_.load(); }

  private:
    void Run() {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 20 ms wait bounds how long an idle server takes to notice stop_.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::string request;
            char buffer[1024];
            // The blank line ends the headers. It may arrive split over two reads, so the search
            // covers the whole text so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd rp{fd, POLLIN, 0};
                if (::poll(&rp, 1, 1000) <= 0) break;
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // Counted before the reply is chosen, so a test can wait for a request that is never
            // answered.
            ++requests_;
            Reply reply;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                reply = reply_;
            }
            if (reply.hang) {
                // Closing the socket here would give the client a connection error instead of a
                // timeout.
                held_.push_back(fd);
                continue;
            }
            const std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                                     " Test\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + reply.body;
            (void)!::write(fd, text.data(), text.size());
            ::close(fd);
        }
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    Reply reply_;
    std::vector<int> held_;
};
