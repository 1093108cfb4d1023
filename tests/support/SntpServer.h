#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace testsupport {

/// A real SNTP server on loopback for the length of a test: chronyd serving its local clock on a
/// free port of 127.0.0.1.
class SntpServer {
public:
    SntpServer();
    ~SntpServer();
    SntpServer(const SntpServer&) = delete;
    SntpServer& operator=(const SntpServer&) = delete;

    /// False when chronyd is not installed or did not come up; why() says which.
    bool running() const { return m_running; }
    const std::string& why() const { return m_why; }
    std::uint16_t port() const { return m_port; }
    /// "127.0.0.1:port", the form the game's server list takes.
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
    std::filesystem::path m_dir;
    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
    bool m_running = false;
    std::string m_why;
};

} // namespace testsupport
