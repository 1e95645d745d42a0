#pragma once
// Checks the signed transport makes when no answer came, and the centre's shared folder.
#include <QString>

#include "platform/net/icmp.h"
#include "platform/net/transport.h"

// The text of a web answer: UTF-8, or Windows-1251 when the bytes are not UTF-8.
QString WebText(const QByteArray& body);

// The centre's shared folder (PathZent), or its local stand-in (PathZentLc) on a workstation
// where C:\MySys\NoteBookWin10.txt exists; as the settings spell it, without a trailing separator.
QString PathNet();

// The address page and its reading, from the settings IpPageUrl, IpMarker and IpDlina (100 when
// not a positive number).
struct VneshIpPage {
    QString url;
    QString marker;
    int length = 100;
};
VneshIpPage VneshIpPageOfRun();

// Whether the workstation goes out to the Internet with the expected external address: "Test" is
// posted to the address page, and the expected address must occur (letter case ignored) within
// the page's length characters from the first occurrence of the marker. False when the page
// cannot be read (no answer, not HTTP 2xx), holds no marker, or no address is expected.
bool OkVneshIp(net::Transport& transport, const QString& expected);
bool OkVneshIp(net::Transport& transport, const QString& expected, const VneshIpPage& page);

// Whether the IPv4 address answers one echo of "Pinging..." within 2 seconds. Where this process
// may open no ICMP socket, a TCP connection to the address at the relay's port stands in.
bool OkPing(net::Transport& transport, const QString& ipv4, const net::IcmpEcho& echo = net::icmpEcho);
