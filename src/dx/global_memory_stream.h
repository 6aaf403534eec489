// A read-only stream over a global memory block (a clipboard block): locked while the stream
// lives, unlocked (not freed) when it goes.
#pragma once

#include <windows.h>

#include "framework/streams.h"

class TGlobalMemoryStream : public TCustomMemoryStream {
  DECLARE_CLASS(TGlobalMemoryStream, TCustomMemoryStream)
 public:
  explicit TGlobalMemoryStream(HGLOBAL AHandle);
  ~TGlobalMemoryStream() override;

 private:
  HGLOBAL handle_;
};
