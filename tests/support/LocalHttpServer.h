#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP/1.1 server on 127.0.0.1 for tests: every GET gets the same reply (status and
/// body), and the request targets are recorded. It serves until destroyed.
class LocalHttpServer {
public:
    LocalHttpServer(int status, std::string body);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:PORT"; empty when the socket could not be opened.
    std::string url() const;
    /// The request targets served so far ("/json?fields=16387").
    std::vector<std::string> targets();

private:
    void serve();

    int m_status;
    std::string m_body;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<std::string> m_targets;
    std::thread m_thread;
};
