/*
 * Moves bytes between a program and memory, Win32 handles, files, module resources and strings
 * through one interface. The base class builds its exact transfers, copying, size query and
 * little-endian integers on Read, Write and Seek, which the concrete streams supply. Read and
 * Write may move fewer bytes than asked; ReadBuffer and WriteBuffer turn that into an exception.
 * The memory streams serve reads from a pointer and size set by SetPointer, so whoever changes the
 * storage must set them again. Each stream has one position shared by reading and writing, so the
 * order of calls matters.
 */
#include "framework/streams.h"

#include <algorithm>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------------------------------------
// TStream

int64_t TStream::Size() {
  // The size is found by moving to the end and back, so the position is the same afterwards
  // although it moves in between.
  int64_t position = Seek(0, TSeekOrigin::soCurrent);
  int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(position, TSeekOrigin::soBeginning);
  return size;
}

void TStream::SetSize(int64_t) { throw EStreamError(ClassName() + " cannot change its size"); }

// All or nothing for the caller: a short Read throws, though the position has already passed the
// bytes that did arrive. A count of zero never reaches Read, so the buffer may then be null.
void TStream::ReadBuffer(void* buffer, int32_t count) {
  if (count < 0 || (count != 0 && Read(buffer, count) != count)) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
  if (count < 0 || (count != 0 && Write(buffer, count) != count)) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // Zero does not mean "nothing": it asks for the whole source from its start. A positive count
  // copies from the source's current position.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  if (count < 0) throw EReadError("Stream read error");
  // The buffer holds at most 0xF000 (61440) bytes, so a count of 100000 goes as 61440 and then
  // 38560. With an empty source the buffer is empty too and the loop does not run.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(count, 0xF000)));
  int64_t left = count;
  while (left > 0) {
    int32_t n = static_cast<int32_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
    // A source that ends early throws here, and the pieces already written stay in this stream.
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

uint8_t TStream::ReadByte() {
  uint8_t b;
  ReadBuffer(&b, 1);
  return b;
}

uint16_t TStream::ReadWord() {
  uint8_t b[2];
  ReadBuffer(b, 2);
  // The low byte comes first whatever the machine's own order: bytes 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t TStream::ReadDWord() {
  uint8_t b[4];
  ReadBuffer(b, 4);
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

void TStream::WriteWord(uint16_t value) {
  uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  WriteBuffer(b, 2);
}

void TStream::WriteDWord(uint32_t value) {
  uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 24)};
  WriteBuffer(b, 4);
}

std::vector<uint8_t> TStream::ReadRemaining() {
  int64_t left = Size() - Position();
  std::vector<uint8_t> bytes;
  // A position at or past the end gives an empty result, not an error.
  if (left <= 0) return bytes;
  // ReadBuffer takes a 32-bit count, so a longer remainder must be refused before the cast below.
  if (left > std::numeric_limits<int32_t>::max()) throw EReadError("Stream read error: the stream is too large");
  bytes.resize(static_cast<size_t>(left));
  ReadBuffer(bytes.data(), static_cast<int32_t>(left));
  return bytes;
}

std::vector<uint8_t> TStream::ReadBytes(int32_t count) {
  if (count < 0) throw EReadError("Stream read error");
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  ReadBuffer(bytes.data(), count);
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// Memory streams

namespace {

// Only computes the target and checks no range; callers reject a negative result. From the end the
// offset is added, so -4 in a stream of 100 bytes gives 96.
int64_t NewPosition(int64_t current, int64_t size, int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning: return offset;
    case TSeekOrigin::soCurrent: return current + offset;
    case TSeekOrigin::soEnd: return size + offset;
  }
  return current;
}

}  // namespace

int32_t TCustomMemoryStream::Read(void* buffer, int32_t count) {
  if (count <= 0 || position_ < 0 || position_ >= size_) return 0;
  // Near the end the read is cut short: with 10 bytes, position 8 and count 5, it returns 2.
  int64_t n = std::min<int64_t>(count, size_ - position_);
  std::memcpy(buffer, static_cast<const uint8_t*>(memory_) + position_, static_cast<size_t>(n));
  position_ += n;
  return static_cast<int32_t>(n);
}

std::vector<uint8_t> TCustomMemoryStream::ReadRemaining() {
  if (position_ < 0 || position_ >= size_) return {};
  if (size_ - position_ > std::numeric_limits<int32_t>::max())
    throw EReadError("Stream read error: the stream is too large");
  const uint8_t* from = static_cast<const uint8_t*>(memory_) + position_;
  // Builds the result straight from the stream's memory, without filling a buffer with zeros
  // first.
  std::vector<uint8_t> bytes(from, from + (size_ - position_));
  position_ = size_;
  return bytes;
}

std::vector<uint8_t> TCustomMemoryStream::ReadBytes(int32_t count) {
  // Taking the smaller of position and size makes a position past the end count as nothing left:
  // at 12 of 10 bytes, a count of 1 throws. The check precedes the copy, so a failed call leaves
  // the position where it was.
  if (count < 0 || position_ < 0 || count > size_ - std::min(position_, size_)) throw EReadError("Stream read error");
  const uint8_t* from = static_cast<const uint8_t*>(memory_) + position_;
  std::vector<uint8_t> bytes(from, from + count);
  position_ += count;
  return bytes;
}

int32_t TCustomMemoryStream::Write(const void*, int32_t) {
  throw EStreamError(ClassName() + " is read-only");
}

int64_t TCustomMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t p = NewPosition(position_, size_, offset, origin);
  // Only positions before the start are refused. One past the end is allowed: Read returns 0
  // there, and TMemoryStream::Write fills the gap.
  if (p < 0) throw EStreamError("Stream seek error: position before the start");
  position_ = p;
  return position_;
}

// Writes the whole contents whatever the position, and leaves the position alone. WriteBuffer
// takes a 32-bit count, hence the pieces of at most 1 GiB.
void TCustomMemoryStream::SaveToStream(TStream& stream) {
  const uint8_t* p = static_cast<const uint8_t*>(memory_);
  int64_t left = size_;
  while (left > 0) {
    int32_t n = static_cast<int32_t>(std::min<int64_t>(left, 1 << 30));
    stream.WriteBuffer(p, n);
    p += n;
    left -= n;
  }
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// Stores the address without copying, so the memory must outlive its use here. The position is not
// adjusted; a caller that shrinks the memory does that itself.
void TCustomMemoryStream::SetPointer(void* memory, int64_t size) {
  memory_ = memory;
  size_ = size;
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  const size_t at = static_cast<size_t>(position_);
  // A gap left by a seek past the end reads as zeros. The bytes that go past the end are
  // appended as they are: memory about to be written is not cleared first.
  if (at > data_.size()) data_.resize(at);
  // The part inside the present data is overwritten and the rest appended: with 10 bytes, position
  // 8 and count 5, 2 are overwritten, 3 appended, and the size becomes 13.
  const size_t overwritten = std::min(data_.size() - at, static_cast<size_t>(count));
  if (overwritten > 0) std::memcpy(data_.data() + at, bytes, overwritten);
  data_.insert(data_.end(), bytes + overwritten, bytes + count);
  const int64_t end = position_ + count;
  position_ = end;
  // Growing the vector may move its storage, so the pointer used for reading must be set again.
  SetPointer(data_.data(), static_cast<int64_t>(data_.size()));
  return count;
}

void TMemoryStream::SetSize(int64_t size) {
  if (size < 0) throw EStreamError("Stream size cannot be negative");
  data_.resize(static_cast<size_t>(size));
  SetPointer(data_.data(), size);
  // The position changes only if the new end falls before it.
  if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
  data_.clear();
  // Clearing alone keeps the vector's capacity; this asks for the memory to be given back.
  data_.shrink_to_fit();
  SetPointer(nullptr, 0);
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  // The source is read from its start wherever it stood, and its bytes replace the present
  // contents.
  stream.SetPosition(0);
  int64_t size = stream.Size();
  SetSize(size);
  // SetSize only ever lowers the position, so the rewind has to be explicit.
  position_ = 0;
  if (size > 0) {
    int64_t left = size;
    uint8_t* p = data_.data();
    while (left > 0) {
      int32_t n = static_cast<int32_t>(std::min<int64_t>(left, 1 << 30));
      stream.ReadBuffer(p, n);
      p += n;
      left -= n;
    }
  }
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  // The size is taken first and that many bytes are then demanded, so writers are kept out during
  // the load.
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

std::vector<uint8_t> TMemoryStream::Bytes() const { return data_; }

// ---------------------------------------------------------------------------------------------
// Handle and file streams

int32_t THandleStream::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  DWORD read = 0;
  // A failed read looks like the end of the data, 0 bytes; ReadBuffer turns either into
  // EReadError.
  if (!ReadFile(handle_, buffer, static_cast<DWORD>(count), &read, nullptr)) return 0;
  return static_cast<int32_t>(read);
}

int32_t THandleStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  DWORD written = 0;
  if (!WriteFile(handle_, buffer, static_cast<DWORD>(count), &written, nullptr)) return 0;
  return static_cast<int32_t>(written);
}

// The position is the handle's own file pointer, so other users of the same handle move it too.
int64_t THandleStream::Seek(int64_t offset, TSeekOrigin origin) {
  DWORD method = origin == TSeekOrigin::soBeginning ? FILE_BEGIN
                 : origin == TSeekOrigin::soCurrent ? FILE_CURRENT
                                                    : FILE_END;
  LARGE_INTEGER distance, result;
  distance.QuadPart = offset;
  if (!SetFilePointerEx(handle_, distance, &result, method))
    throw EStreamError("Stream seek error: " + SysErrorMessage(GetLastError()));
  return result.QuadPart;
}

void THandleStream::SetSize(int64_t size) {
  if (size < 0) throw EStreamError("Stream size cannot be negative");
  int64_t position = Position();
  // SetEndOfFile cuts or extends the file at the file pointer, which therefore has to move first.
  Seek(size, TSeekOrigin::soBeginning);
  if (!SetEndOfFile(handle_)) RaiseLastOSError();
  // A position beyond the new end is not restored: cutting to 50 bytes from position 80 leaves the
  // stream at 50.
  if (position < size) Seek(position, TSeekOrigin::soBeginning);
}

TFileStream::TFileStream(const std::string& fileName, uint16_t mode)
    : THandleStream(INVALID_HANDLE_VALUE), fileName_(fileName) {
  // The create mode is compared as a whole value, before the mode is split into access and sharing
  // bits.
  if (mode == fmCreate) {
    // An existing file is emptied, and a share mode of 0 keeps others from opening it while this
    // stream holds it.
    handle_ = CreateFileA(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE)
      throw EFCreateError("Cannot create file \"" + fileName + "\". " + SysErrorMessage(GetLastError()));
    return;
  }
  static const DWORD access[3] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  static const DWORD share[5] = {FILE_SHARE_READ | FILE_SHARE_WRITE, 0, FILE_SHARE_READ, FILE_SHARE_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE};
  // The low two bits index the access table and bits 4 to 7 the share table: 0x22 opens for
  // reading and writing while others may only read. Values beyond the tables are refused below.
  unsigned a = mode & 3, s = (mode & 0xF0) >> 4;
  if (a > 2 || s > 4) throw EFOpenError("Cannot open file \"" + fileName + "\". Invalid file mode");
  handle_ = CreateFileA(fileName.c_str(), access[a], share[s], nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE)
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + SysErrorMessage(GetLastError()));
}

TFileStream::~TFileStream() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

// ---------------------------------------------------------------------------------------------
// Resource streams

TResourceStream::TResourceStream(HINSTANCE instance, const std::string& resourceName, LPCSTR resourceType) {
  Initialize(instance, resourceName.c_str(), resourceType, resourceName);
}

TResourceStream::TResourceStream(HINSTANCE instance, int resourceId, LPCSTR resourceType) {
  // The identifier travels inside the pointer and is not readable text, so the error message gets
  // its own name, such as "#101".
  Initialize(instance, MAKEINTRESOURCEA(resourceId), resourceType, "#" + std::to_string(resourceId));
}

bool TResourceStream::Exists(HINSTANCE instance, const std::string& resourceName, LPCSTR resourceType) {
  return FindResourceA(instance, resourceName.c_str(), resourceType) != nullptr;
}

// Finding, loading and locking must follow in this order; failure at any of them raises the same
// EResNotFound. The stream then reads the module's memory in place.
void TResourceStream::Initialize(HINSTANCE instance, LPCSTR name, LPCSTR type, const std::string& displayName) {
  HRSRC info = FindResourceA(instance, name, type);
  if (!info) throw EResNotFound("Resource " + displayName + " not found");
  HGLOBAL handle = LoadResource(instance, info);
  void* memory = handle ? LockResource(handle) : nullptr;
  if (!memory) throw EResNotFound("Resource " + displayName + " not found");
  // Resources stay mapped as long as the module is loaded: nothing to free.
  SetPointer(memory, SizeofResource(instance, info));
}

// ---------------------------------------------------------------------------------------------
// String streams

int32_t TStringStream::Read(void* buffer, int32_t count) {
  int64_t size = static_cast<int64_t>(data_.size());
  if (count <= 0 || position_ >= size) return 0;
  int64_t n = std::min<int64_t>(count, size - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return static_cast<int32_t>(n);
}

int32_t TStringStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  int64_t end = position_ + count;
  // The string grows only when the write passes its end, and a gap left by a seek is filled with
  // zero characters. Writing 3 bytes at 4 in a string of 6 makes it 7 long.
  if (end > static_cast<int64_t>(data_.size())) data_.resize(static_cast<size_t>(end));
  std::memcpy(&data_[static_cast<size_t>(position_)], buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

int64_t TStringStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t p = NewPosition(position_, static_cast<int64_t>(data_.size()), offset, origin);
  if (p < 0) throw EStreamError("Stream seek error: position before the start");
  position_ = p;
  return position_;
}

void TStringStream::SetSize(int64_t size) {
  if (size < 0) throw EStreamError("Stream size cannot be negative");
  data_.resize(static_cast<size_t>(size));
  if (position_ > size) position_ = size;
}

// Returns what is left when fewer than count characters remain, and an empty string at the end,
// instead of throwing. Zero characters are kept as data and do not end the text.
std::string TStringStream::ReadString(int32_t count) {
  int64_t size = static_cast<int64_t>(data_.size());
  if (count <= 0 || position_ >= size) return std::string();
  int64_t n = std::min<int64_t>(count, size - position_);
  std::string text = data_.substr(static_cast<size_t>(position_), static_cast<size_t>(n));
  position_ += n;
  return text;
}
