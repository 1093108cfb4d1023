/*
 * Serves canned HTTP replies over loopback TCP from one background thread. Both constructors end
 * in open(), which starts that thread only once the socket is listening. The thread takes one
 * connection at a time: it reads the headers, records the target, looks up the reply, sends it and
 * closes. The lock guards the routes and the recorded targets, which test and server thread share,
 * while the stop and hold flags are atomics.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

LocalHttpServer::LocalHttpServer(int status, std::string body) : m_status(status), m_body(std::move(body)) {
    open();
}

LocalHttpServer::LocalHttpServer(std::map<std::string, Reply> routes) : m_routes(std::move(routes)) {
    open();
}

void LocalHttpServer::route(const std::string& target, Reply reply) {
    std::lock_guard lock(m_lock);
    m_routes[target] = std::move(reply);
}

LocalHttpServer::Reply LocalHttpServer::replyFor(const std::string& target) {
    std::lock_guard lock(m_lock);
    // The fixed reply counts only while there are no routes: after the first route() call, a
    // target without a match gets the 404 instead.
    if (m_routes.empty()) return {m_status, m_body};
    auto it = m_routes.find(target);
    // A route without a query also answers the target with one ("/list.txt?123").
    if (it == m_routes.end()) it = m_routes.find(target.substr(0, target.find('?')));
    if (it != m_routes.end()) return it->second;
    return {404, "<html><body>Not found</body></html>"};
}

void LocalHttpServer::open() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // On failure no thread is started and m_listen stays negative, which url() reports as an empty
    // string and the destructor copes with.
    if (m_listen < 0) return;
    int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 8) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag must be set before the join, or serve() would never end. The listening socket is
    // closed last because the thread still polls it until then.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) ::close(m_listen);
}

std::string LocalHttpServer::url() const {
    return m_listen < 0 ? std::string() : "http://127.0.0.1:" + std::to_string(m_port);
}

std::vector<std::string> LocalHttpServer::targets() {
    std::lock_guard lock(m_lock);
    return m_targets;
}

void LocalHttpServer::serve() {
    while (!m_stop) {
        // Polled with a short wait so the destructor's stop is seen without a wake-up call.
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0) continue;
        std::string request;
        char buf[1024];
        // Headers may arrive in several pieces, so reading goes on to the blank line, the size
        // limit or the end of the connection. A request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, std::size_t(n));
        }
        // In "GET /json HTTP/1.1" the spaces are at 3 and 9, so the target is the 5 characters
        // from 4. Without two spaces the target stays empty and is not recorded.
        const std::size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
        std::string target;
        if (sp1 != std::string::npos && sp2 != std::string::npos) {
            target = request.substr(sp1 + 1, sp2 - sp1 - 1);
            // Released at the end of this block, before replyFor() takes the same non-recursive
            // mutex.
            std::lock_guard lock(m_lock);
            m_targets.push_back(target);
        }
        if (m_hold) {
            // Left unanswered until the client gives up and closes its end.
            char sink[256];
            // Only the client closing, an error or the server's stop ends this wait; hold(false)
            // affects later requests, not this one. Other clients wait meanwhile.
            while (!m_stop) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 20) < 0) break;
                if ((c.revents & (POLLIN | POLLHUP)) && ::recv(client, sink, sizeof sink, 0) <= 0) break;
            }
            ::close(client);
            continue;
        }
        const Reply r = replyFor(target);
        const std::string reply = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: application/json\r\n" +
                                  "Content-Length: " + std::to_string(r.body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + r.body;
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client
            // that has already gone into an error return instead of a SIGPIPE that would end the
            // test process.
            const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += std::size_t(n);
        }
        ::close(client);
    }
}
