/*
 * Sends one ICMP echo request and waits for the matching reply within a single time limit. The
 * kind of socket that could be opened decides how an answer is read: raw packets begin with an IP
 * header and need their identifier checked, while ping socket packets begin at the ICMP header.
 * Packets that do not match are skipped without extending the wait.
 */
#include "platform/net/icmp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <cstring>
#include <vector>

namespace net {

namespace {

// The Internet checksum: the complement of the sum of 16-bit words, with carries folded back in;
// an odd last byte counts as a high half. A header with type 8, id 1, sequence 1 and no data sums
// to 0x0802 and gives 0xF7FD.
uint16_t checksum(const unsigned char* p, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2) sum += static_cast<uint32_t>(p[i] << 8 | p[i + 1]);
    if (n % 2) sum += static_cast<uint32_t>(p[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// Closes the socket on each way out of icmpEcho().
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<bool> icmpEcho(const QString& ipv4, const QByteArray& data, int timeoutMs) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, ipv4.trimmed().toLatin1().constData(), &to.sin_addr) != 1) return false;

    Fd s;
    bool raw = true;
    s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd < 0) {
        raw = false;
        s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    if (s.fd < 0) return std::nullopt;

    // The kernel puts its own identifier into a ping socket's requests; a raw socket sends ours.
    const uint16_t id = static_cast<uint16_t>(::getpid() & 0xFFFF);
    const uint16_t seq = 1;
    std::vector<unsigned char> packet(sizeof(icmphdr) + static_cast<size_t>(data.size()));
    icmphdr h{};
    h.type = ICMP_ECHO;
    h.code = 0;
    h.un.echo.id = htons(id);
    h.un.echo.sequence = htons(seq);
    std::memcpy(packet.data(), &h, sizeof h);
    std::memcpy(packet.data() + sizeof h, data.constData(), static_cast<size_t>(data.size()));
    // The checksum field must still be zero while the sum is taken, so it is filled in only
    // afterwards.
    const uint16_t sum = checksum(packet.data(), packet.size());
    std::memcpy(packet.data() + offsetof(icmphdr, checksum), &sum, sizeof sum);
    if (::sendto(s.fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
        0)
        return false;

    QElapsedTimer clock;
    clock.start();
    unsigned char buf[1500];
    for (;;) {
        // The time left, not the full time-out, so that a stream of foreign packets cannot prolong
        // the wait.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) return false;
        pollfd p{s.fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(s.fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n <= 0 || from.sin_addr.s_addr != to.sin_addr.s_addr) continue;
        size_t off = 0;
        if (raw) {
            if (static_cast<size_t>(n) < sizeof(iphdr)) continue;
            // The low four bits give the IP header's length in 32-bit words: 0x45 means 5 * 4 = 20
            // bytes, and more when there are options.
            off = static_cast<size_t>((buf[0] & 0x0F) * 4);
        }
        if (static_cast<size_t>(n) < off + sizeof(icmphdr)) continue;
        icmphdr r;
        std::memcpy(&r, buf + off, sizeof r);
        // A raw socket also sees our own request on the loopback; only the reply counts.
        if (r.type != ICMP_ECHOREPLY || ntohs(r.un.echo.sequence) != seq) continue;
        // Skipped for a ping socket, where the identifier in the reply is the kernel's and not
        // ours.
        if (raw && ntohs(r.un.echo.id) != id) continue;
        return true;
    }
}

}  // namespace net
