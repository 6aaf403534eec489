// TSkinReader: unpacks a skin file and serves the members of the skin archive inside it.
//
// A skin file is a 32-bit unpacked size and an LZHUF stream (TLZH). Unpacked, it is an archive:
//   0       4   format version, signed 32-bit, 20000
//   4       4   L, length of the name list in bytes
//   8       8   not read
//   16      L   member names, each ended by a line end (CR, LF or CR LF)
//   16+L    4M  each member's size, signed 32-bit, in name order (M names)
//   16+L+4M     the member bytes, back to back, in name order
// Names are kept lower-cased; a name that occurs twice serves its first occurrence.
//
// Every length, count and size is checked against the data before use: a damaged archive is
// refused with ESkinFileError. Plain C++ (no Win32), so that the fuzzer builds it natively.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/skin_file_error.h"

class TSkinReader {
 public:
  static constexpr std::int32_t ArchiveVersion = 20000;
  static constexpr std::size_t HeaderSize = 16;
  // Shown when an archive has another version: the skin is not loaded.
  static const char* const OlderSkinMessage;

  // Unpacks a skin file (size + LZHUF stream) into the archive bytes. Throws ESkinFileError or
  // ElzhException when the file is too short for its size field or its stream is damaged.
  static std::vector<std::uint8_t> SkinReaderUnpack(const std::uint8_t* data, std::size_t length);

  // Unpacks a skin file and indexes its archive. Returns false, after showing OlderSkinMessage,
  // when the archive's version is not 20000. Throws for a damaged file (the reader is then empty).
  bool SkinReaderLoad(const std::uint8_t* data, std::size_t length);
  bool SkinReaderLoad(const std::vector<std::uint8_t>& skinFile) {
    return SkinReaderLoad(skinFile.data(), skinFile.size());
  }
  // The second half of SkinReaderLoad: indexes archive bytes that are already unpacked.
  bool SkinReaderIndex(std::vector<std::uint8_t> archive);

  // Replaces `dest` with the bytes of the member whose name equals `name` lower-cased; `dest`
  // stays empty when there is none.
  void SkinReaderExtract(const std::string& name, std::vector<std::uint8_t>& dest) const;
  // Replaces `dest` with the bytes of the first member whose (lower-cased) name contains `part`
  // (case-sensitive) and sets `name` to that member's name. Returns false, with `dest` empty and
  // `name` unchanged, when none matches.
  bool SkinReaderFind(const std::string& part, std::vector<std::uint8_t>& dest,
                      std::string& name) const;

  const std::vector<std::string>& Names() const { return names_; }
  std::int32_t Count() const { return count_; }
  const std::vector<std::int32_t>& Sizes() const { return sizes_; }
  const std::array<std::uint8_t, HeaderSize>& Header() const { return header_; }

 private:
  void Clear();
  void Serve(std::size_t index, std::vector<std::uint8_t>& dest) const;

  std::vector<std::string> names_;
  std::int32_t count_ = 0;
  std::vector<std::int32_t> sizes_;
  std::vector<std::uint8_t> data_;
  std::array<std::uint8_t, HeaderSize> header_{};
  std::vector<std::size_t> offsets_;  // start of each member in data_
};

// Tells the user that a skin file is of an older version (a message box in the program).
void ShowOlderSkinMessage(const std::string& message);

// Lower-cases the ASCII letters of `text`; other bytes stay as they are.
std::string SkinLowerCase(std::string text);
