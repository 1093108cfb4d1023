/*
 * Runs a real chronyd as a child process for the life of the object. The constructor writes its
 * configuration into a temporary directory, forks, and asks the child for the time until an answer
 * sets m_running; a missing, dead or silent server leaves it false with a reason in m_why. The
 * destructor ends the child before it deletes the directory.
 */
#include "support/SntpServer.h"

#include "engine/net/SntpClient.h"

#include <arpa/inet.h>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

namespace {
// The address leaves the port at 0, so bind lets the kernel pick a free one and getsockname reads
// it back. The socket is closed so that chronyd can bind that number.
std::uint16_t freeUdpPort() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

const char* findChronyd() {
    for (const char* p : {"/usr/sbin/chronyd", "/sbin/chronyd", "/usr/local/sbin/chronyd"})
        if (::access(p, X_OK) == 0)
            return p;
    return nullptr;
}
} // namespace

SntpServer::SntpServer() {
    const char* chronyd = findChronyd();
    if (!chronyd) {
        m_why = "chronyd is not installed (scripts/install-deps.sh --tests installs it)";
        return;
    }
    m_dir = fs::temp_directory_path() / ("tessarine-sntp-" + std::to_string(std::random_device{}()));
    fs::create_directories(m_dir);
    m_port = freeUdpPort();
    fs::path conf = m_dir / "chrony.conf";
    {
        std::ofstream out(conf);
        out << "port " << m_port << "\n"
            << "bindaddress 127.0.0.1\n"
            << "allow 127.0.0.1\n"
            << "local stratum 8\n"
            << "cmdport 0\n"
            << "pidfile " << (m_dir / "chronyd.pid").string() << "\n"
            << "driftfile " << (m_dir / "drift").string() << "\n"
            << "logdir " << m_dir.string() << "\n";
    }
    std::string log = (m_dir / "chronyd.out").string();
    // In the child's arguments, -d keeps chronyd in the foreground, so m_pid is the server itself,
    // and -x keeps it from adjusting the machine's clock.
    m_pid = ::fork();
    if (m_pid == 0) {
        std::freopen(log.c_str(), "w", stdout);
        std::freopen(log.c_str(), "a", stderr);
        ::execl(chronyd, "chronyd", "-f", conf.c_str(), "-x", "-d", "-u", "root", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Ask until it answers, for at most about five seconds. A refused request comes back at once
    // while the server is still starting, so each miss also waits a little for it to bind.
    for (int i = 0; i < 100 && !m_running; ++i) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The child is already reaped, so the destructor must not signal this pid, which the
            // system may reuse.
            m_pid = -1;
            m_why = "chronyd exited at start (see " + log + ")";
            return;
        }
        m_running = bool(engine::SntpClient::query("127.0.0.1", m_port, 50).utc);
        if (!m_running)
            ::poll(nullptr, 0, 50);
    }
    if (!m_running)
        m_why = "chronyd did not answer";
}

SntpServer::~SntpServer() {
    // With -1, kill would signal every process it may reach.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    std::error_code ec;
    if (!m_dir.empty())
        fs::remove_all(m_dir, ec);
}

} // namespace testsupport
