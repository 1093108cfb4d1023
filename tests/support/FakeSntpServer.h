#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// A time server on a free loopback port that answers every request with whatever the test
/// shapes from it: for replies no honest server sends.
class FakeSntpServer {
public:
    using Shape = std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& request)>;

    explicit FakeSntpServer(Shape shape);
    ~FakeSntpServer();
    FakeSntpServer(const FakeSntpServer&) = delete;
    FakeSntpServer& operator=(const FakeSntpServer&) = delete;

    /// "127.0.0.1:port", the form the game's server list takes.
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    int requests() const { return m_requests.load(); }

    /// A server's reply to request: stratum 2, the request's stamp echoed, the given leap
    /// indicator and transmit seconds since 1900.
    static std::vector<std::uint8_t> reply(const std::vector<std::uint8_t>& request, int leap,
                                           std::uint32_t seconds);
    /// The transmit seconds of a moment, in the 32-bit form a reply carries.
    static std::uint32_t ntpSeconds(std::chrono::system_clock::time_point t);

private:
    void serve();

    Shape m_shape;
    int m_fd = -1;
    int m_wake = -1;
    std::uint16_t m_port = 0;
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

} // namespace testsupport
