#pragma once

// CopyStream: copies a whole host stream into another in 4096-byte blocks.

#include <cstdint>

class IPdfStream;

// Copies `source` from its start to `destination` at the destination's
// position, then flushes the destination. 0 on success; 0x80131620 when the
// source cannot be rewound or read, the destination takes fewer bytes than
// given, or the flush fails. Does not set the last error.
uint32_t CopyStream(IPdfStream* destination, IPdfStream* source);
