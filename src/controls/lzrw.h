// LZRW block compression, the encoding under the library's compressed list streams.
//
// A block holds at most LzrwMaxBlock (32,781) source bytes. Encoded block:
//   byte 0        flag: 64 compressed, 128 stored
//   stored        the source bytes unchanged
//   compressed    16-bit control words (high byte first), each followed by the 16 items it
//                 describes, most significant bit first: 0 a literal byte; 1 a code. A two-byte
//                 code holds a 12-bit distance (high byte, then the high nibble of the low
//                 byte) and a 4-bit length field: copy length + 3 (3..18) bytes from that far
//                 back in the output, byte by byte (they may overlap). Distance 0 marks a
//                 four-byte run code: 0, run length - 16 (two bytes, high first), the byte to
//                 repeat (runs of 16..4095).
//
// The compressor hashes three bytes into a table of 4,096 positions and takes a match only from
// fewer than 4,096 bytes back; positions at 32,768 and above never match (they read as negative
// 16-bit positions), as the format has always been written. It never reads past its block, and
// its own work area takes the encoding passing the block length by up to 6 bytes before it falls
// back to a stored block, so the destination needs only size + 1 bytes.
//
// The decompressor checks every read and write: a block that reads past its end, copies from
// before the start of the output or asks for more output than the destination holds raises
// ELzrwError, and nothing is written outside the destination.
//
// No Win32 calls here: the fuzz target compiles this file natively.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/exceptions.h"

FRAMEWORK_EXCEPTION(ELzrwError, Exception);

constexpr std::uint16_t LzrwMaxBlock = 32781;

// Encodes size bytes (at most LzrwMaxBlock) into destination, which must hold size + 1 bytes;
// returns the encoded length (size + 1 for a stored block). Raises ELzrwError "LZRW Error!"
// when the work area cannot be had, and for a size above LzrwMaxBlock.
std::uint16_t LzrwCompress(const void* source, void* destination, std::uint16_t size);

// Decodes an encoded block of size bytes into destination, which holds destinationSize bytes;
// returns the decoded length. A compressed block of 3 bytes or fewer decodes to nothing, a
// stored block of one byte too. A damaged block raises ELzrwError.
std::uint16_t LzrwDecompress(const void* source, void* destination, std::uint16_t size,
                             std::size_t destinationSize = LzrwMaxBlock);
