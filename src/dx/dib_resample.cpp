/*
 * Runs filtered resampling on 24-bit pictures: a copy of the source is converted, the target is
 * converted in place, and a view of each one's rows goes to ResampleImages. Resize wraps this by
 * filling a second picture and assigning it back. The filter number and the source size are
 * checked before any picture is changed.
 */
#include "dx/dib_resample.h"

#include <cstdint>

#include "dx/dib.h"
#include "dx/dx_messages.h"
#include "dx/resample_filters.h"
#include "framework/format.h"

namespace {

void CheckFilterNumber(int Filter) {
  if (Filter < 0 || Filter >= ResampleFilterCount)
    throw Exception(Format("Resampling filter out of range (%d)", {Filter}));
}

void MakeTrueColour(TDIB& Picture) {
  if (Picture.BitCount() == 24) return;
  Picture.PixelFormat = PixelFormat888();
  Picture.SetBitCount(24);
}

ResampleImage RowsOf(TDIB& Picture) {
  return ResampleImage{Picture.Width(), Picture.Height(), static_cast<std::uint8_t*>(Picture.ScanLine(0)),
                       Picture.NextLine()};
}

}  // namespace

void Resample(TDIB& Source, TDIB& Dest, int Filter, float Radius) {
  CheckFilterNumber(Filter);
  if (Source.Width() < 1 || Source.Height() < 1) throw Exception(dxmsg::SSourceTooSmall);
  if (Dest.Width() < 1 || Dest.Height() < 1) return;
  TDIB From;
  From.Assign(&Source);
  MakeTrueColour(From);
  MakeTrueColour(Dest);
  ResampleImages(RowsOf(From), RowsOf(Dest), Filter, Radius);
}

void TDIB::Resize(int Width_, int Height_, int Filter) {
  CheckFilterNumber(Filter);
  if (Width() < 1 || Height() < 1) throw Exception(dxmsg::SSourceTooSmall);
  TDIB From;
  From.Assign(this);
  MakeTrueColour(From);
  // The result is built apart, so an exception before the final Assign leaves this picture as it
  // was.
  TDIB To;
  To.PixelFormat = PixelFormat888();
  To.SetSize(Width_, Height_, 24);
  Resample(From, To, Filter, ResampleFilterRadius(Filter));
  Assign(&To);
}
