/*
 * Answers UDP datagrams on a loopback port from one background thread, passing each request to the
 * test's shape function and sending back what it returns. The constructor has the socket, port and
 * wake descriptor ready before the thread starts, as the thread reads them without a lock. The
 * shape runs on that thread, so whatever it shares with the test needs its own synchronisation.
 */
#include "support/FakeSntpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

FakeSntpServer::FakeSntpServer(Shape shape) : m_shape(std::move(shape)) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    m_thread = std::thread([this] { serve(); });
}

FakeSntpServer::~FakeSntpServer() {
    // Writing to the eventfd makes the endless poll return; both descriptors stay open until the
    // thread that polls them has been joined.
    std::uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
    m_thread.join();
    ::close(m_wake);
    ::close(m_fd);
}

void FakeSntpServer::serve() {
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        std::vector<std::uint8_t> request(512);
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n =
            ::recvfrom(m_fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) continue;
        request.resize(std::size_t(n));
        ++m_requests;
        std::vector<std::uint8_t> answer = m_shape(request);
        // An empty answer sends nothing, so the client sees silence, though the request was
        // counted.
        if (!answer.empty())
            ::sendto(m_fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
}

std::vector<std::uint8_t> FakeSntpServer::reply(const std::vector<std::uint8_t>& request, int leap,
                                                std::uint32_t seconds) {
    std::vector<std::uint8_t> r(48, 0);
    // Leap indicator, version 3 and mode 4 (server) share this byte: leap 0 gives 0x1C, leap 3
    // gives 0xDC.
    r[0] = std::uint8_t(leap << 6 | 3 << 3 | 4);
    r[1] = 2;
    // The client's transmit stamp, bytes 40 to 47, becomes the originate stamp at 24 to 31; a
    // shorter request leaves the rest zero.
    for (int i = 0; i < 8 && 40 + i < int(request.size()); ++i)
        r[24 + i] = request[std::size_t(40 + i)];
    for (int i = 0; i < 4; ++i)
        r[std::size_t(40 + i)] = std::uint8_t(seconds >> (24 - 8 * i));
    return r;
}

std::uint32_t FakeSntpServer::ntpSeconds(std::chrono::system_clock::time_point t) {
    const auto unix = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    // Moves the epoch from 1970 to 1900, so Unix time 0 gives 2208988800; the cast keeps the low
    // 32 bits, which wrap in 2036.
    return std::uint32_t(std::uint64_t(unix) + 2'208'988'800ull);
}

} // namespace testsupport
