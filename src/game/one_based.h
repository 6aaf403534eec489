// Arrays numbered from 1, the way the game counts reels, rows, cells, strip positions, symbols,
// counts of a kind and paylines. Keeping the game's own numbering in the code avoids an
// off-by-one at every use.
#pragma once

#include <cassert>

template <typename T, int Count>
struct OneBased {
  T items[Count] = {};

  static constexpr int Size() { return Count; }
  static constexpr bool Contains(int index) { return index >= 1 && index <= Count; }

  T& operator[](int index) {
    assert(Contains(index));
    return items[index - 1];
  }
  const T& operator[](int index) const {
    assert(Contains(index));
    return items[index - 1];
  }

  T* begin() { return items; }
  T* end() { return items + Count; }
  const T* begin() const { return items; }
  const T* end() const { return items + Count; }
};
