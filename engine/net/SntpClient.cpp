/*
 * Asks a time server for the UTC time with one UDP packet and returns a DateTime or an error text.
 * query resolves the host, sends a 48-byte request carrying a random stamp, waits, and hands the
 * answer to parseReply together with that stamp. parseReply stops at the first failed check, and
 * converts the transmit time with fromNtpTimestamp before testing it against the window. Packet
 * numbers are big-endian, so small helpers assemble them byte by byte, whatever the host's order.
 */
#include "engine/net/SntpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::size_t kPacketSize = 48;
const DateTime kNtpEpoch = DateTime::fromParts(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

std::uint32_t readBig32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}
std::uint64_t readBig64(const std::uint8_t* p) {
    return (std::uint64_t(readBig32(p)) << 32) | readBig32(p + 4);
}
void writeBig64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 7; i >= 0; --i) {
        p[i] = std::uint8_t(v & 0xff);
        v >>= 8;
    }
}

// Closes the descriptor on every return path of query; -1 means none was opened.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

DateTime SntpClient::fromNtpTimestamp(std::uint32_t seconds, std::uint32_t fraction) {
    // The 32-bit seconds wrap on 2036-02-07; a stamp with the top bit clear belongs to the next era
    // (a clock set before 1968 is not a case a game needs).
    std::uint64_t fullSeconds = seconds;
    if ((seconds & 0x80000000u) == 0) fullSeconds += 0x100000000ull;
    // The upper 32 bits of fraction * 1000 are the milliseconds: 0x80000000, half a second, gives
    // 500. Seconds stay below 2^33 here, so the product fits 64 bits easily.
    std::uint64_t ms = fullSeconds * 1000ull + ((std::uint64_t(fraction) * 1000ull) >> 32);
    return kNtpEpoch.addTicks(std::int64_t(ms) * DateTime::kTicksPerMillisecond);
}

SntpClient::Window SntpClient::plausibleWindow() {
    // Set by the build (seconds since 1970, UTC, at configuration).
    const DateTime built = DateTime::fromSystem(std::chrono::system_clock::time_point(
        std::chrono::seconds(std::int64_t(TESSARINE_BUILD_UNIX_SECONDS))));
    // With 20 years the window spans 7305 days.
    return {built, built.addDays(365.25 * kPlausibleYears)};
}

SntpClient::Result SntpClient::parseReply(const std::uint8_t* reply, std::size_t length, std::uint64_t sent,
                                          const Window& window) {
    // Guards the fixed offsets read below, the last of which ends at byte 48. Longer replies pass
    // and their extra bytes are ignored.
    if (length < kPacketSize) return {std::nullopt, "short reply of " + std::to_string(length) + " bytes"};
    // The first byte packs the leap indicator in its top two bits, then three bits of version and
    // three of mode: 0x24 is leap 0, version 4, mode 4.
    int mode = reply[0] & 0x07;
    if (mode != 4) return {std::nullopt, "reply is not from a server (mode " + std::to_string(mode) + ")"};
    if ((reply[0] >> 6) == 3) return {std::nullopt, "server is unsynchronised (leap indicator 3)"};
    int stratum = reply[1];
    if (stratum < 1 || stratum > 15)
        return {std::nullopt, "server is unsynchronised (stratum " + std::to_string(stratum) + ")"};
    // Bytes 24 to 31 hold the originate stamp, the server's copy of what query wrote at byte 40.
    if (readBig64(reply + 24) != sent) return {std::nullopt, "reply does not answer our request"};
    std::uint32_t seconds = readBig32(reply + 40);
    std::uint32_t fraction = readBig32(reply + 44);
    // An unset stamp has to be caught before conversion, which would turn it into a date in 2036.
    if (seconds == 0 && fraction == 0) return {std::nullopt, "reply has no transmit time"};
    DateTime t = fromNtpTimestamp(seconds, fraction);
    if (!window.contains(t))
        return {std::nullopt, "implausible transmit time " + t.toIsoString() + " (outside " +
                                  window.earliest.toIsoString() + " to " + window.latest.toIsoString() + ")"};
    return {t, {}};
}

SntpClient::Result SntpClient::query(const std::string& host, std::uint16_t port, int timeoutMs,
                                     const Window& window) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found)
        return {std::nullopt, std::string("cannot resolve ") + host + ": " + gai_strerror(rc)};
    sockaddr_in address{};
    // The AF_INET hint makes this a sockaddr_in; it is copied because the list is freed next.
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);

    Socket sock;
    sock.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock.fd < 0) return {std::nullopt, std::string("socket: ") + std::strerror(errno)};
    // On a UDP socket this sends nothing. It fixes the peer, so recv only delivers datagrams from
    // that address and port.
    if (::connect(sock.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return {std::nullopt, std::string("connect: ") + std::strerror(errno)};

    std::uint8_t packet[kPacketSize] = {};
    packet[0] = 0x1B; // no leap warning, version 3, client
    // A random transmit stamp: the server echoes it, which ties its reply to this request.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    // The lowest bit keeps the stamp non-zero, so a reply with a blank originate field cannot
    // match it.
    std::uint64_t nonce = rng() | 1;
    writeBig64(packet + 40, nonce);
    if (::send(sock.fd, packet, sizeof packet, 0) != ssize_t(sizeof packet))
        return {std::nullopt, std::string("send: ") + std::strerror(errno)};

    pollfd pfd{sock.fd, POLLIN, 0};
    for (;;) {
        int ready = ::poll(&pfd, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0)
            return {std::nullopt,
                    ready == 0 ? "no answer in time" : std::string("poll: ") + std::strerror(errno)};
        break;
    }
    std::uint8_t reply[512];
    ssize_t n = ::recv(sock.fd, reply, sizeof reply, 0);
    if (n < 0) return {std::nullopt, std::string("receive: ") + std::strerror(errno)};
    return parseReply(reply, std::size_t(n), nonce, window);
}

} // namespace engine
