#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP/1.1 server on 127.0.0.1 for tests: every GET gets the same reply (status and
/// body), or with routes the reply of its target, or of its path when no route names the target
/// with its query (a 404 page for any other), and the request targets are recorded. It serves until destroyed.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    LocalHttpServer(int status, std::string body);
    explicit LocalHttpServer(std::map<std::string, Reply> routes);
    /// Replaces or adds the reply of one target.
    void route(const std::string& target, Reply reply);
    /// While held, a request is read and left unanswered until the client gives up (a slow reply).
    void hold(bool on) { m_hold = on; }
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:PORT"; empty when the socket could not be opened.
    std::string url() const;
    /// The request targets served so far ("/json?fields=16387").
    std::vector<std::string> targets();

private:
    void serve();

    void open();
    Reply replyFor(const std::string& target);

    int m_status = 200;
    std::string m_body;
    std::map<std::string, Reply> m_routes;
    std::atomic<bool> m_hold{false};
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<std::string> m_targets;
    std::thread m_thread;
};
