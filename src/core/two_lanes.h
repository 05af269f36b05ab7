#pragma once
// Two doubles (and two 64-bit masks) in one 16-byte vector, for the Solve's
// fast paths (the region search, the optimality probes): the GNU vector
// extension, so the build needs GCC or Clang. It needs no target option: on
// x86-64 these are SSE2 registers, which every x86-64 has (LaneBits then
// reads a mask with one instruction), and elsewhere the compiler uses the
// target's own vectors or splits the operations. Each lane is plain IEEE
// double arithmetic, the same as the scalar side tests', as long as no
// multiply and add are fused into one rounding; the top-level build passes
// -ffp-contract=off so that a target with FMA (-march=native) cannot make a
// lane differ from its scalar form in the last bit. Internal to core.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

namespace grafopt::two_lanes {

using Pair = double __attribute__((vector_size(16)));
using Mask = long long __attribute__((vector_size(16)));

// Bit 0 set when lane 0 of the comparison result `m` holds, bit 1 for lane 1.
[[gnu::always_inline]] inline unsigned LaneBits(Mask m) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_pd(reinterpret_cast<__m128d>(m)));
#else
  return static_cast<unsigned>(m[0] != 0) | (static_cast<unsigned>(m[1] != 0) << 1);
#endif
}

// |v| by clearing the sign bits.
[[gnu::always_inline]] inline Pair Abs(Pair v) {
  const Mask magnitude = {0x7FFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF};
  return reinterpret_cast<Pair>(reinterpret_cast<Mask>(v) & magnitude);
}

// Per lane a > b ? a : b, and a < b ? a : b (maxpd and minpd).
[[gnu::always_inline]] inline Pair Max(Pair a, Pair b) {
#if defined(__SSE2__)
  return reinterpret_cast<Pair>(
      _mm_max_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#else
  return Pair{a[0] > b[0] ? a[0] : b[0], a[1] > b[1] ? a[1] : b[1]};
#endif
}
[[gnu::always_inline]] inline Pair Min(Pair a, Pair b) {
#if defined(__SSE2__)
  return reinterpret_cast<Pair>(
      _mm_min_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#else
  return Pair{a[0] < b[0] ? a[0] : b[0], a[1] < b[1] ? a[1] : b[1]};
#endif
}

// Two doubles from memory (a Point, or two neighbouring values).
[[gnu::always_inline]] inline Pair LoadPair(const double* from) {
  Pair v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

}  // namespace grafopt::two_lanes
