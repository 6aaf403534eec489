/*
 * Turns the bytes of a skin file into an index over one block of member data. SkinReaderLoad
 * unpacks the file and hands the archive to SkinReaderIndex, which checks the layout from front to
 * back and fills the member lists only when everything fits. SkinReaderExtract and SkinReaderFind
 * then search the names in order and copy the bytes out through Serve. Names, sizes and offsets
 * run in parallel, one index standing for the same member in each; until an index succeeds, the
 * searches find nothing.
 */
#include "skin/skin_reader.h"

#include <algorithm>
#include <cstring>

#include "skin/lzh.h"

const char* const TSkinReader::OlderSkinMessage =
    "This is Older Skin File\rPlease update to new version !";

namespace {

std::int32_t ReadInt32(const std::uint8_t* p) {
  // Built byte by byte, so neither the alignment of `p` nor the byte order of the machine matters.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

// Splits at CR, LF or CR LF; a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(text.substr(start, i - start));
      // CR LF counts as one line end. A blank line inside the list still yields an empty name,
      // which takes up an entry in the size table like any other.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
    ++i;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::string SkinLowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::vector<std::uint8_t> TSkinReader::SkinReaderUnpack(const std::uint8_t* data,
                                                        std::size_t length) {
  if (!data || length < 4) {
    throw ESkinFileError("The skin file is too short to hold its unpacked size.");
  }
  const auto size = static_cast<std::uint32_t>(ReadInt32(data));
  TLZH lzh;
  return lzh.LzhDecode(size, data + 4, length - 4);
}

bool TSkinReader::SkinReaderLoad(const std::uint8_t* data, std::size_t length) {
  // Cleared before unpacking, so that an exception from the unpacker does not leave the previous
  // skin's members behind.
  Clear();
  return SkinReaderIndex(SkinReaderUnpack(data, length));
}

bool TSkinReader::SkinReaderIndex(std::vector<std::uint8_t> archive) {
  Clear();
  if (archive.size() < HeaderSize) {
    throw ESkinFileError("The skin archive is damaged: it is shorter than its 16-byte header.");
  }
  // Copied ahead of the version test, so Header() still reports the header of an archive that is
  // turned down for its version.
  std::copy(archive.begin(), archive.begin() + HeaderSize, header_.begin());
  if (ReadInt32(archive.data()) != ArchiveVersion) {
    ShowOlderSkinMessage(OlderSkinMessage);
    return false;
  }

  const std::int32_t listLength = ReadInt32(archive.data() + 4);
  if (listLength < 0 || static_cast<std::size_t>(listLength) > archive.size() - HeaderSize) {
    throw ESkinFileError("The skin archive is damaged: its name list (" +
                         std::to_string(listLength) + " bytes) does not fit the archive.");
  }
  const std::string list(reinterpret_cast<const char*>(archive.data()) + HeaderSize,
                         static_cast<std::size_t>(listLength));
  std::vector<std::string> names = SplitLines(SkinLowerCase(list));

  std::size_t position = HeaderSize + static_cast<std::size_t>(listLength);
  // Dividing the space left, rather than multiplying the count, cannot overflow, and it keeps the
  // reads in the loop below inside the archive.
  if (names.size() > (archive.size() - position) / 4) {
    throw ESkinFileError("The skin archive is damaged: its " + std::to_string(names.size()) +
                         " member sizes do not fit the archive.");
  }
  std::vector<std::int32_t> sizes(names.size());
  for (std::int32_t& size : sizes) {
    size = ReadInt32(archive.data() + position);
    position += 4;
  }

  const std::size_t available = archive.size() - position;
  std::vector<std::size_t> offsets(names.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // `total` never exceeds `available`, so the subtraction cannot wrap, and no sum is formed that
    // could overflow. Sizes 10, 0 and 5 give offsets 0, 10 and 10.
    if (sizes[i] < 0 || static_cast<std::size_t>(sizes[i]) > available - total) {
      throw ESkinFileError("The skin archive is damaged: member \"" + names[i] + "\" (" +
                           std::to_string(sizes[i]) + " bytes) does not fit the archive.");
    }
    offsets[i] = total;
    total += static_cast<std::size_t>(sizes[i]);
  }

  // Header, names and sizes are cut off, so the offsets count from the start of data_.
  archive.erase(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(position));
  data_ = std::move(archive);
  names_ = std::move(names);
  sizes_ = std::move(sizes);
  offsets_ = std::move(offsets);
  count_ = static_cast<std::int32_t>(names_.size());
  return true;
}

void TSkinReader::SkinReaderExtract(const std::string& name,
                                    std::vector<std::uint8_t>& dest) const {
  dest.clear();
  const std::string wanted = SkinLowerCase(name);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == wanted) {
      Serve(i, dest);
      return;
    }
  }
}

bool TSkinReader::SkinReaderFind(const std::string& part, std::vector<std::uint8_t>& dest,
                                 std::string& name) const {
  dest.clear();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].find(part) != std::string::npos) {
      Serve(i, dest);
      name = names_[i];
      return true;
    }
  }
  return false;
}

void TSkinReader::Clear() {
  names_.clear();
  count_ = 0;
  sizes_.clear();
  data_.clear();
  offsets_.clear();
  header_.fill(0);
}

void TSkinReader::Serve(std::size_t index, std::vector<std::uint8_t>& dest) const {
  const auto begin = data_.begin() + static_cast<std::ptrdiff_t>(offsets_[index]);
  // No range check is needed here: SkinReaderIndex accepted only members that lie wholly within
  // the data.
  dest.assign(begin, begin + sizes_[index]);
}
