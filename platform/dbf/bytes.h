#pragma once
// Byte helpers of the table files: little-endian integers of the DBF side, big-endian ones of
// the FPT memo. Internal to platform/dbf.
#include <cstdint>
#include <cstring>

namespace dbf::bytes {

inline uint32_t getU32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;  // little-endian host
}
inline uint16_t getU16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}
inline void putU32(char* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}
inline void putU16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}
inline uint32_t getBE32(const char* p) {
    auto u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}
inline void putBE32(char* p, uint32_t v) {
    p[0] = char(v >> 24);
    p[1] = char(v >> 16);
    p[2] = char(v >> 8);
    p[3] = char(v);
}

}  // namespace dbf::bytes
