#pragma once
// One ICMP echo to an IPv4 address: through a raw socket where the process may open one, else
// through the kernel's unprivileged ping socket (net.ipv4.ping_group_range).
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace net {

// Sends one echo request carrying `data` and waits at most timeoutMs for its reply. true when
// the reply came, false when it did not (or the address is not a dotted IPv4 address); nullopt
// when this process may open neither kind of ICMP socket.
std::optional<bool> icmpEcho(const QString& ipv4, const QByteArray& data, int timeoutMs);

// The echo as a parameter, so that callers' tests can give the answer.
using IcmpEcho =
    std::function<std::optional<bool>(const QString& ipv4, const QByteArray& data, int timeoutMs)>;

}  // namespace net
