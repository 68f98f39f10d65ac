#pragma once

// The MD5 digest a host stores as an attachment's checksum: the library
// computes none itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

std::array<uint8_t, 16> HostMd5(const std::vector<uint8_t>& data);
