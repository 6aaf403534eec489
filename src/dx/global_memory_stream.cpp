/*
 * Exposes a global memory block as stream contents, empty when the handle is null or cannot be
 * locked.
 */
#include "dx/global_memory_stream.h"

TGlobalMemoryStream::TGlobalMemoryStream(HGLOBAL AHandle) : handle_(AHandle) {
  void* memory = handle_ ? GlobalLock(handle_) : nullptr;
  SetPointer(memory, memory ? static_cast<int64_t>(GlobalSize(handle_)) : 0);
}

TGlobalMemoryStream::~TGlobalMemoryStream() {
  if (handle_ && Memory()) GlobalUnlock(handle_);
}
