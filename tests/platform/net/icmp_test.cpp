/*
 * Checks the optional result of the echo: no value when no ICMP socket can be opened, true for an
 * answered echo, false for a target that is not a numeric address.
 */
#include "platform/net/icmp.h"

#include <gtest/gtest.h>

namespace {

TEST(Icmp, EchoOfTheLoopbackAndOfNothing) {
    const std::optional<bool> loop = net::icmpEcho(QStringLiteral("127.0.0.1"), "Pinging...", 2000);
    if (!loop) GTEST_SKIP() << "this process may open no ICMP socket";
    EXPECT_TRUE(*loop);
    // Not an address: no echo is sent.
    EXPECT_EQ(net::icmpEcho(QStringLiteral("127.0.0"), "Pinging...", 2000), std::optional<bool>(false));
    EXPECT_EQ(net::icmpEcho(QStringLiteral("host.example"), "Pinging...", 2000), std::optional<bool>(false));
}

}  // namespace
