// Byte streams: the abstract TStream and its memory, file, handle, resource and string
// streams. Reads and writes of a whole buffer (ReadBuffer/WriteBuffer) raise EReadError
// "Stream read error" / EWriteError "Stream write error" when the stream cannot deliver or take
// every byte; Read/Write return the count actually moved.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/classes.h"

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
  DECLARE_CLASS(TStream, TObject)
 public:
  TStream() = default;

  virtual int32_t Read(void* buffer, int32_t count) = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
  virtual int64_t Size();
  // Raises EStreamError for streams that cannot change their size.
  virtual void SetSize(int64_t size);

  void ReadBuffer(void* buffer, int32_t count);
  void WriteBuffer(const void* buffer, int32_t count);
  // Copies count bytes from the source's current position; count 0 copies the whole source
  // from its start. Returns the number of bytes copied.
  int64_t CopyFrom(TStream& source, int64_t count);

  // Little-endian helpers for fixed layouts.
  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDWord();
  int32_t ReadInteger() { return static_cast<int32_t>(ReadDWord()); }
  void WriteByte(uint8_t value) { WriteBuffer(&value, 1); }
  void WriteWord(uint16_t value);
  void WriteDWord(uint32_t value);
  void WriteInteger(int32_t value) { WriteDWord(static_cast<uint32_t>(value)); }

  // All remaining bytes from the current position.
  virtual std::vector<uint8_t> ReadRemaining();
  // The next `count` bytes; raises EReadError "Stream read error" when fewer are left.
  virtual std::vector<uint8_t> ReadBytes(int32_t count);
};

// A stream over memory that it does not manage: reading and seeking only (a resource, a locked
// memory block).
class TCustomMemoryStream : public TStream {
  DECLARE_CLASS(TCustomMemoryStream, TStream)
 public:
  TCustomMemoryStream() = default;

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;  // raises EStreamError
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return size_; }
  // Copied straight from the memory, once.
  std::vector<uint8_t> ReadRemaining() override;
  std::vector<uint8_t> ReadBytes(int32_t count) override;

  void* Memory() const { return memory_; }
  void SaveToStream(TStream& stream);
  void SaveToFile(const std::string& fileName);

 protected:
  void SetPointer(void* memory, int64_t size);
  int64_t position_ = 0;

 private:
  void* memory_ = nullptr;
  int64_t size_ = 0;
};

// A growable stream in memory.
class TMemoryStream : public TCustomMemoryStream {
  DECLARE_CLASS(TMemoryStream, TCustomMemoryStream)
 public:
  TMemoryStream() = default;

  int32_t Write(const void* buffer, int32_t count) override;
  void SetSize(int64_t size) override;
  void Clear();
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& fileName);
  // The contents as a byte vector (a copy).
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint8_t> data_;
};

// A stream over an open Win32 file handle (not closed by the stream).
class THandleStream : public TStream {
  DECLARE_CLASS(THandleStream, TStream)
 public:
  explicit THandleStream(HANDLE handle) : handle_(handle) {}

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  HANDLE Handle() const { return handle_; }

 protected:
  HANDLE handle_;
};

// File open modes: one access mode, optionally or-ed with one sharing mode; fmCreate creates
// or empties the file.
constexpr uint16_t fmCreate = 0xFFFF;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

// A file opened through the Win32 file calls (names as Windows paths). Raises EFCreateError
// "Cannot create file \"%s\". <system message>" or EFOpenError "Cannot open file \"%s\". ...".
class TFileStream : public THandleStream {
  DECLARE_CLASS(TFileStream, THandleStream)
 public:
  TFileStream(const std::string& fileName, uint16_t mode);
  ~TFileStream() override;
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// A read-only stream over bytes it does not own (they must outlive it): reading them needs no
// copy of their own.
class TBytesViewStream : public TCustomMemoryStream {
  DECLARE_CLASS(TBytesViewStream, TCustomMemoryStream)
 public:
  TBytesViewStream(const void* bytes, int64_t size) { SetPointer(const_cast<void*>(bytes), size); }
};

// An RCDATA (or other) resource of a module, read-only. Raises EResNotFound
// "Resource %s not found" when the module has no such resource.
class TResourceStream : public TCustomMemoryStream {
  DECLARE_CLASS(TResourceStream, TCustomMemoryStream)
 public:
  TResourceStream(HINSTANCE instance, const std::string& resourceName, LPCSTR resourceType);
  TResourceStream(HINSTANCE instance, int resourceId, LPCSTR resourceType);
  // True when the module has the resource.
  static bool Exists(HINSTANCE instance, const std::string& resourceName, LPCSTR resourceType);

 private:
  void Initialize(HINSTANCE instance, LPCSTR name, LPCSTR type, const std::string& displayName);
};

// A stream over a text held in memory (8-bit characters).
class TStringStream : public TStream {
  DECLARE_CLASS(TStringStream, TStream)
 public:
  explicit TStringStream(std::string data = std::string()) : data_(std::move(data)) {}

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  const std::string& DataString() const { return data_; }
  std::string ReadString(int32_t count);
  void WriteString(const std::string& text) { WriteBuffer(text.data(), static_cast<int32_t>(text.size())); }

 private:
  std::string data_;
  int64_t position_ = 0;
};
