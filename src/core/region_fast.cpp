// The fast region search (FindVertexes, region.h): the same tables, bit for
// bit, as the plain search of region.cpp, which reads as the method does.
// Here the side tests run two constraints at a time in vector registers
// (four on a CPU with AVX2, chosen when the library loads), compiled for
// each count of constraint pairs; the AVX2 search meets four pairs of lines
// at a time, from the line pairs kept with the lines, and combines side
// bits and walks eight vertexes at a time; the walk runs only the midpoint
// tests that can fail.

#include "core/region.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define GRAFOPT_AVX2_SIDE_TESTS 1
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/geometry.h"
#include "core/parser.h"
#include "core/region_steps.h"
#include "core/two_lanes.h"

namespace grafopt {
namespace {

using two_lanes::Abs;
using two_lanes::LaneBits;
using two_lanes::Mask;
using two_lanes::Max;
using two_lanes::Min;
using two_lanes::Pair;

constexpr int kLanes = 2;
constexpr int kPairs = (kMaxConstraints + 1) / kLanes;
// The kept side rows hold every lane of the pairs.
static_assert(kLanes * kPairs <= kMaxConstraints);

// f_k(p) for every constraint k (0-based), two to a Pair: the value that
// the side test of constraint k compares with its tolerance.
struct SideValues {
  Pair f[kPairs];
};

// The side tests of all constraints (the model's kept sideRows), read in
// the innermost loops: each line's slope is divided out once (YAtX
// computes the same quotient dy / dx for every point), and each test is
// put in the one form
//   f = sign·(v − r) < t,  v = ux·x + uy·y,  r = slope·(x − x0) + y0,
// which gives bit for bit the comparisons of SideTest: for a vertical line
// (ux, uy) = (1, 0), slope = 0, x0 = 0 and y0 = the line's x0, so v = x and
// r = x0; otherwise (ux, uy) = (0, 1), so v = y and r = YAtX; a ">=" test
// v − r > −t is −(v − r) < t, and negating a difference is exact. The tests
// run two at a time, over the constraints in use only; the lane behind the
// last constraint always passes (RebuildLines makes it so).
class SideTable {
 public:
  explicit SideTable(const ProblemModel& model)
      : count_(model.constraintCount),
        pairs_((model.constraintCount + 1) / kLanes),
        rows_(model.sideRows) {}

  int Count() const { return count_; }

  // Puts f of every constraint into `values` and tells whether all are
  // below t. Stops at the first pair of constraints where one is not (the
  // values behind that pair are then not set).
  // P is the table's count of pairs (Pairs()), fixed at compile time so
  // that the loops below unroll completely.
  template <int P>
  bool Test(const Point& p, double t, SideValues& values) const {
    const Pair px = {p.x, p.x};
    const Pair py = {p.y, p.y};
    return Test<P>(px, py, t, values);
  }
  // The same for the point (px[0], py[0]), each coordinate in both lanes.
  template <int P>
  bool Test(Pair px, Pair py, double t, SideValues& values) const {
    return Test<P>(px, py, Pair{t, t}, values);
  }
  // The same with the tolerance in both lanes of `tt`.
  template <int P>
  bool Test(Pair px, Pair py, Pair tt, SideValues& values) const {
#pragma GCC unroll 5
    for (int k = 0; k < P; ++k) {
      // sign·v − sign·r, with the sign taken into the coefficients.
      const Pair f = (Ux()[k] * px + Uy()[k] * py) - (Slope()[k] * (px - X0()[k]) + Y0()[k]);
      values.f[k] = f;
      if (LaneBits(f < tt) != 3) return false;
    }
    return true;
  }

#if defined(GRAFOPT_AVX2_SIDE_TESTS)
  // Test with four constraints to a register (two pairs of the table, which
  // lie next to each other) and the same operations per lane, for the
  // point (x, y); a last odd pair is tested as in Test. Stops at the
  // first four where one constraint fails (the values behind them are then
  // not set), with the tolerant side tests. Only for a CPU with AVX2
  // (CpuHasAvx2). Not forced inline: the search that calls it is compiled
  // for AVX2 too, and only there can it be inlined.
  template <int P>
  [[gnu::target("avx2")]] bool TestAvx2(const double& x, const double& y,
                                        SideValues& values) const {
    alignas(32) static constexpr double kTolerant[4] = {kTolerantSide, kTolerantSide, kTolerantSide,
                                                        kTolerantSide};
    const __m256d tt = _mm256_load_pd(kTolerant);
    const __m256d px = _mm256_broadcast_sd(&x);
    const __m256d py = _mm256_broadcast_sd(&y);
    int k = 0;
#pragma GCC unroll 2
    for (; k + 1 < P; k += 2) {
      const __m256d ux = _mm256_loadu_pd(Lanes(Ux(), k));
      const __m256d uy = _mm256_loadu_pd(Lanes(Uy(), k));
      const __m256d slope = _mm256_loadu_pd(Lanes(Slope(), k));
      const __m256d x0 = _mm256_loadu_pd(Lanes(X0(), k));
      const __m256d y0 = _mm256_loadu_pd(Lanes(Y0(), k));
      const __m256d v = _mm256_add_pd(_mm256_mul_pd(ux, px), _mm256_mul_pd(uy, py));
      const __m256d r = _mm256_add_pd(_mm256_mul_pd(slope, _mm256_sub_pd(px, x0)), y0);
      const __m256d f = _mm256_sub_pd(v, r);
      _mm256_storeu_pd(reinterpret_cast<double*>(&values.f[k]), f);
      if (_mm256_movemask_pd(_mm256_cmp_pd(f, tt, _CMP_LT_OQ)) != 15) return false;
    }
    if constexpr (P % 2 != 0) {
      const Pair x = reinterpret_cast<Pair>(_mm256_castpd256_pd128(px));
      const Pair y = reinterpret_cast<Pair>(_mm256_castpd256_pd128(py));
      const Pair t = reinterpret_cast<Pair>(_mm256_castpd256_pd128(tt));
      const Pair f = (Ux()[k] * x + Uy()[k] * y) - (Slope()[k] * (x - X0()[k]) + Y0()[k]);
      values.f[k] = f;
      if (LaneBits(f < t) != 3) return false;
    }
    return true;
  }
#endif

  // The test of constraint i (0-based) alone, bit for bit lane i of Test.
  bool Passes(const Point& p, int i, double t) const {
    const double v = rows_.ux[i] * p.x + rows_.uy[i] * p.y;
    const double r = rows_.slope[i] * (p.x - rows_.x0[i]) + rows_.y0[i];
    return v - r < t;
  }

  // For points with |x| <= xBound and |y| <= yBound, a bound far above the
  // rounding error of a computed f (about five units in the last place of
  // the sizes that take part) and of a midpoint's coordinates, for every
  // constraint. Infinite when the sizes overflow.
  template <int P>
  void Margins(double xBound, double yBound, Pair* margin) const {
    const Pair xb = {xBound, xBound};
    const Pair yb = {yBound, yBound};
    const Pair scale = {0x1p-40, 0x1p-40};
    const Pair floor = {0x1p-56, 0x1p-56};
    for (int k = 0; k < P; ++k) {
      const Pair size = Abs(Ux()[k]) * xb + Abs(Uy()[k]) * yb +
                        Abs(Slope()[k]) * (xb + Abs(X0()[k])) + Abs(Y0()[k]);
      margin[k] = size * scale + floor;
    }
  }

  int Pairs() const { return pairs_; }

 private:
  // The rows as pairs of lanes, read through the model's reference, whose
  // address the search knows (pointers kept here would be loaded again
  // after every store).
  const Pair* Ux() const { return reinterpret_cast<const Pair*>(rows_.ux); }
  const Pair* Uy() const { return reinterpret_cast<const Pair*>(rows_.uy); }
  const Pair* Slope() const { return reinterpret_cast<const Pair*>(rows_.slope); }
  const Pair* X0() const { return reinterpret_cast<const Pair*>(rows_.x0); }
  const Pair* Y0() const { return reinterpret_cast<const Pair*>(rows_.y0); }

  // The lanes of pairs k and k + 1 of one of the arrays above.
  static const double* Lanes(const Pair* pairs, int k) {
    return reinterpret_cast<const double*>(pairs + k);
  }

  int count_;
  int pairs_;
  const SideRows& rows_;
};

// Which side tests a midpoint of two vertexes can fail, from their own
// values of f. A midpoint's f is, but for rounding, the mean of the two
// vertexes' values, so a constraint is passed strictly by the midpoint
// when both vertexes pass it with room (`near` clear for both), or when one
// lies deep inside it (`notDeep` clear) and the other passes its tolerant
// test, as every vertex does; the room is the table's margin, far above the
// rounding. Bit i stands for constraint i + 1.
struct SideBits {
  std::uint32_t near = 0;     // not f < strict − margin
  std::uint32_t notDeep = 0;  // not f < 2·strict − tolerant − 2·margin
};

// The limits of SideBits for every constraint, from the table's margins.
struct SideLimits {
  Pair nearBelow[kPairs];
  Pair deepBelow[kPairs];
  int pairs = 0;
  std::uint32_t used = 0;  // the bits of the constraints in use
};

template <int P>
SideLimits LimitsOf(const SideTable& table, const Pair* margin) {
  SideLimits limits;
  limits.pairs = table.Pairs();
  limits.used = (std::uint32_t{1} << table.Count()) - 1;
  const Pair strict = {kStrictSide, kStrictSide};
  const Pair deepest = {2 * kStrictSide - kTolerantSide, 2 * kStrictSide - kTolerantSide};
  for (int k = 0; k < P; ++k) {
    limits.nearBelow[k] = strict - margin[k];
    limits.deepBelow[k] = deepest - 2 * margin[k];
  }
  return limits;
}

// Pair k's bits (two lanes) of the constraints whose f is below each limit,
// added to nearBelow and deepBelow.
[[gnu::always_inline]] inline void AddPairBelow(const SideValues& values, const SideLimits& limits,
                                                int k, std::uint32_t& nearBelow,
                                                std::uint32_t& deepBelow) {
  const Pair f = values.f[k];
  const int shift = kLanes * k;
  nearBelow |= LaneBits(f < limits.nearBelow[k]) << shift;
  deepBelow |= LaneBits(f < limits.deepBelow[k]) << shift;
}

// The side bits of the constraints in use from those below each limit.
[[gnu::always_inline]] inline SideBits SideBitsFromBelow(std::uint32_t nearBelow,
                                                         std::uint32_t deepBelow,
                                                         const SideLimits& limits) {
  SideBits bits;
  bits.near = ~nearBelow & limits.used;
  bits.notDeep = ~deepBelow & limits.used;
  return bits;
}

template <int P>
SideBits SideBitsOf(const SideValues& values, const SideLimits& limits) {
  // The bits of the constraints whose f is below each limit, then their
  // complement: a value that is not a number is never below, so it counts
  // as failing.
  std::uint32_t nearBelow = 0;
  std::uint32_t deepBelow = 0;
  int k = 0;
#if defined(__SSE2__)
  // Two pairs at a time: the four comparison results in one register
  // (the low half of each 64-bit mask), read with one instruction.
  auto bitsOfTwo = [](Mask low, Mask high) {
    return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_shuffle_ps(
        reinterpret_cast<__m128>(low), reinterpret_cast<__m128>(high), _MM_SHUFFLE(2, 0, 2, 0))));
  };
#pragma GCC unroll 2
  for (; k + 1 < P; k += 2) {
    const Pair f0 = values.f[k];
    const Pair f1 = values.f[k + 1];
    const int shift = kLanes * k;
    nearBelow |= bitsOfTwo(f0 < limits.nearBelow[k], f1 < limits.nearBelow[k + 1]) << shift;
    deepBelow |= bitsOfTwo(f0 < limits.deepBelow[k], f1 < limits.deepBelow[k + 1]) << shift;
  }
#endif
#pragma GCC unroll 5
  for (; k < P; ++k) AddPairBelow(values, limits, k, nearBelow, deepBelow);
  return SideBitsFromBelow(nearBelow, deepBelow, limits);
}

#if defined(GRAFOPT_AVX2_SIDE_TESTS)
// SideBitsOf with four constraints to a comparison (AVX2).
template <int P>
[[gnu::target("avx2")]] SideBits SideBitsOfAvx2(const SideValues& values,
                                                const SideLimits& limits) {
  std::uint32_t nearBelow = 0;
  std::uint32_t deepBelow = 0;
  int k = 0;
#pragma GCC unroll 2
  for (; k + 1 < P; k += 2) {
    const __m256d f = _mm256_loadu_pd(reinterpret_cast<const double*>(values.f + k));
    const int shift = kLanes * k;
    nearBelow |=
        static_cast<std::uint32_t>(_mm256_movemask_pd(_mm256_cmp_pd(
            f, _mm256_loadu_pd(reinterpret_cast<const double*>(limits.nearBelow + k)), _CMP_LT_OQ)))
        << shift;
    deepBelow |=
        static_cast<std::uint32_t>(_mm256_movemask_pd(_mm256_cmp_pd(
            f, _mm256_loadu_pd(reinterpret_cast<const double*>(limits.deepBelow + k)), _CMP_LT_OQ)))
        << shift;
  }
  if constexpr (P % 2 != 0) AddPairBelow(values, limits, k, nearBelow, deepBelow);
  return SideBitsFromBelow(nearBelow, deepBelow, limits);
}
#endif

// Vertexes i and j are neighbours when their midpoint m fails one of the
// strict side tests in `tests` (bit k for constraint k + 1): then each is
// marked in the other's bits of `neighbours`.
[[gnu::always_inline]] inline void MarkIfNeighbours(const SideTable& table, const Point& m,
                                                    std::uint32_t tests, int i, int j,
                                                    std::uint32_t* neighbours) {
  for (; tests != 0; tests &= tests - 1) {
    if (!table.Passes(m, std::countr_zero(tests), kStrictSide)) {
      neighbours[i] |= std::uint32_t{1} << j;
      neighbours[j] |= std::uint32_t{1} << i;
      return;
    }
  }
}

// The AVX2 search combines the side bits of eight vertexes at a time from
// this count of pairs of constraints on (7 constraints, which have more
// vertexes than the smaller tables); below it, pair by pair costs less.
constexpr int kEightVertexesFromPairs = 4;
// The AVX2 walk looks for the next vertex eight vertexes at a time from
// this count of pairs of constraints on (5 constraints); with three or four
// constraints there are too few vertexes for it to pay.
constexpr int kEightLaneWalkFromPairs = 3;

#if defined(GRAFOPT_AVX2_SIDE_TESTS)
// The neighbours of the vertexes (bit j of neighbours[i] and bit i of
// neighbours[j]) as the two-lane search finds them, with the side bits of
// vertex i and of vertexes j to j + 7 combined in one register, 32 bits a
// lane; only the pairs with tests left run their midpoint tests, in the
// order of j.
template <int P>
[[gnu::target("avx2")]] void NeighboursEightAtATime(const ProblemModel& model,
                                                    const SideTable& table,
                                                    const SideValues* values,
                                                    const SideLimits& limits,
                                                    std::uint32_t* neighbours) {
  const int n = model.vertexCount;
  // The side bits of vertex i at [i]; the eight entries behind the last
  // vertex are 0, so that no test is left for them.
  alignas(32) std::uint32_t near[kMaxVertexes + 9];
  alignas(32) std::uint32_t notDeep[kMaxVertexes + 9];
  for (int i = 1; i <= n; ++i) {
    const SideBits bits = SideBitsOfAvx2<P>(values[i], limits);
    near[i] = bits.near;
    notDeep[i] = bits.notDeep;
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(near + n + 1), _mm256_setzero_si256());
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(notDeep + n + 1), _mm256_setzero_si256());
  for (int i = 1; i < n; ++i) {
    if (notDeep[i] == 0) continue;
    const __m256i nearI = _mm256_set1_epi32(static_cast<int>(near[i]));
    const __m256i notDeepI = _mm256_set1_epi32(static_cast<int>(notDeep[i]));
    for (int j = i + 1; j <= n; j += 8) {
      alignas(32) std::uint32_t tests[8];
      const __m256i t = _mm256_and_si256(
          _mm256_and_si256(_mm256_or_si256(nearI, _mm256_loadu_si256(
                                                      reinterpret_cast<const __m256i*>(near + j))),
                           notDeepI),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(notDeep + j)));
      auto left = static_cast<std::uint32_t>(
          _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(t, _mm256_setzero_si256()))));
      left = ~left & 0xFF;
      if (left == 0) continue;
      _mm256_store_si256(reinterpret_cast<__m256i*>(tests), t);
      for (; left != 0; left &= left - 1) {
        const int l = std::countr_zero(left);
        // Midpoint for both coordinates at once (a half is exact, so
        // multiplying by it divides by 2).
        const Pair sum = Pair{model.vertexes[i].x, model.vertexes[i].y} +
                         Pair{model.vertexes[j + l].x, model.vertexes[j + l].y};
        const Pair half = sum * Pair{0.5, 0.5};
        const Point m{half[0], half[1]};
        MarkIfNeighbours(table, m, tests[l], i, j + l, neighbours);
      }
    }
  }
}
#endif

#if defined(GRAFOPT_AVX2_SIDE_TESTS)
// The first i from 1 to n whose neighbours[i] has exactly one bit, eight
// at a time; 0 when there is none. The eight entries behind n are 0.
[[gnu::target("avx2")]] inline int FirstChainEnd(const std::uint32_t* neighbours, int n) {
  for (int i = 1; i <= n; i += 8) {
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(neighbours + i));
    const __m256i zero = _mm256_setzero_si256();
    // b & (b - 1) is 0, and b is not.
    const __m256i single = _mm256_andnot_si256(
        _mm256_cmpeq_epi32(b, zero),
        _mm256_cmpeq_epi32(_mm256_and_si256(b, _mm256_add_epi32(b, _mm256_set1_epi32(-1))), zero));
    const auto lanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(single)));
    if (lanes != 0) return i + std::countr_zero(lanes);
  }
  return 0;
}

// The first j from i + 1 to n whose id[j] is a bit of `next`, eight at a
// time; 0 when there is none. The eight entries behind n are 0, and bit 0
// of `next` is never set.
[[gnu::target("avx2")]] inline int NextOnWalk(std::uint32_t next, const int* id, int i, int n) {
  const __m256i bits = _mm256_set1_epi32(static_cast<int>(next));
  for (int j = i + 1; j <= n; j += 8) {
    const __m256i ids = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(id + j));
    // Bit id[j] of next moved to the sign bit of its lane.
    const __m256i found = _mm256_slli_epi32(_mm256_srlv_epi32(bits, ids), 31);
    const auto lanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(found)));
    if (lanes != 0) return j + std::countr_zero(lanes);
  }
  return 0;
}
#endif

// One of 64 buckets for the finite point (pq[0], pq[1]), from all bits of
// both coordinates; points that compare equal fall into the same bucket.
inline int BucketOf(Pair pq) {
  const Mask bits = reinterpret_cast<Mask>(pq + Pair{0.0, 0.0});  // -0 becomes +0
  const auto x = static_cast<std::uint64_t>(bits[0]);
  const auto y = static_cast<std::uint64_t>(bits[1]);
  return static_cast<int>(((x ^ (y * 0x9E3779B97F4A7C15ULL)) * 0xD6E8FEB86659FD93ULL) >> 58);
}

void SwapEntries(ProblemModel& model, int i, int j) {
  std::swap(model.vertexes[i], model.vertexes[j]);
  std::swap(model.vertexOrigins[i], model.vertexOrigins[j]);
}

// Orders the vertexes along the boundary and evaluates them. values[i] holds
// f of every constraint at vertex i, each of which passed the tolerant side
// tests.
template <int P, bool Wide>
[[gnu::always_inline]] inline void OrderVertexesWith(ProblemModel& model, const SideTable& table,
                                                     const SideValues* values) {
  const int n = model.vertexCount;
  model.regionClosed = true;

  // Two vertexes are neighbours when the midpoint between them is not
  // strictly inside the region. The relation depends on the two points only
  // (and is symmetric), so it is decided once per pair of original
  // positions: bit j of neighbours[i]; id[k] is the original position of
  // the vertex now at position k.
  // The largest |x| and |y| of the vertexes, both at once (every vertex is
  // finite, so Max gives what std::max gives).
  Pair bound = {0, 0};
  for (int i = 1; i <= n; ++i) {
    bound = Max(Abs(Pair{model.vertexes[i].x, model.vertexes[i].y}), bound);
  }
  Pair margin[kPairs];
  table.Margins<P>(bound[0], bound[1], margin);
  const SideLimits limits = LimitsOf<P>(table, margin);
  // For the eight-lane reads, eight entries behind the last vertex, all 0.
  constexpr int kEntries = kMaxVertexes + (Wide && P >= kEightLaneWalkFromPairs ? 9 : 1);
  std::array<std::uint32_t, kEntries> neighbours{};
  std::array<int, kEntries> id{};
  for (int i = 1; i <= n; ++i) id[i] = i;
#if defined(GRAFOPT_AVX2_SIDE_TESTS)
  if constexpr (Wide && P >= kEightVertexesFromPairs) {
    NeighboursEightAtATime<P>(model, table, values, limits, neighbours.data());
  } else
#endif
  {
    std::array<SideBits, kMaxVertexes + 1> bits;
    for (int i = 1; i <= n; ++i) {
#if defined(GRAFOPT_AVX2_SIDE_TESTS)
      if constexpr (Wide) {
        bits[i] = SideBitsOfAvx2<P>(values[i], limits);
        continue;
      }
#endif
      bits[i] = SideBitsOf<P>(values[i], limits);
    }
    for (int i = 1; i <= n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        std::uint32_t tests = (bits[i].near | bits[j].near) & bits[i].notDeep & bits[j].notDeep;
        if (tests == 0) continue;
        const Point m = Midpoint(model.vertexes[i], model.vertexes[j]);
        MarkIfNeighbours(table, m, tests, i, j, neighbours.data());
      }
    }
  }
  auto swap = [&](int i, int j) {
    SwapEntries(model, i, j);
    std::swap(id[i], id[j]);
  };

  // An end of an open chain has exactly one neighbour.
#if defined(GRAFOPT_AVX2_SIDE_TESTS)
  if constexpr (Wide && P >= kEightLaneWalkFromPairs) {
    if (const int end = FirstChainEnd(neighbours.data(), n); end != 0) {
      swap(end, 1);
      model.regionClosed = false;
    }
  } else
#endif
  {
    for (int i = 1; i <= n; ++i) {
      const std::uint32_t b = neighbours[i];
      if (b != 0 && (b & (b - 1)) == 0) {  // exactly one
        swap(i, 1);
        model.regionClosed = false;
        break;
      }
    }
  }

  // The data window as region_steps::Evaluate widens it, both coordinates
  // at once: every vertex is finite, so "xMax < x" takes x exactly when
  // maxpd(x, xMax) gives x (and keeps xMax on a tie of +0 and -0), and so
  // for the other three.
  PlotBounds& b = model.plotBounds;
  Pair high = {b.xMax, b.yMax};
  Pair low = {b.xMin, b.yMin};

  // Walk: each vertex is followed by its first neighbour not yet placed.
  for (int i = 1; i <= n; ++i) {
    const std::uint32_t next = neighbours[id[i]];
#if defined(GRAFOPT_AVX2_SIDE_TESTS)
    if constexpr (Wide && P >= kEightLaneWalkFromPairs) {
      const int j = NextOnWalk(next, id.data(), i, n);
      if (j > i + 1) swap(j, i + 1);
    } else
#endif
    {
      for (int j = i + 1; j <= n; ++j) {
        if ((next >> id[j]) & 1) {
          if (j > i + 1) swap(j, i + 1);
          break;
        }
      }
    }
    region_steps::EvaluateZ(model, i);
    const Pair v = {model.vertexes[i].x, model.vertexes[i].y};
    high = Max(v, high);
    low = Min(v, low);
  }
  b.xMax = high[0];
  b.yMax = high[1];
  b.xMin = low[0];
  b.yMin = low[1];
}

// Calls f with the table's count of pairs as a compile-time constant.
template <typename F>
decltype(auto) WithPairs(int pairs, F&& f) {
  switch (pairs) {
    case 0:
      return f(std::integral_constant<int, 0>{});
    case 1:
      return f(std::integral_constant<int, 1>{});
    case 2:
      return f(std::integral_constant<int, 2>{});
    case 3:
      return f(std::integral_constant<int, 3>{});
    case 4:
      return f(std::integral_constant<int, 4>{});
    default:
      static_assert(kPairs == 5);
      return f(std::integral_constant<int, 5>{});
  }
}

// The lines i < j of the pair at each place.
struct SlotPair {
  std::uint8_t i;
  std::uint8_t j;
};
constexpr std::array<SlotPair, kLinePairs> kSlotPairs = [] {
  std::array<SlotPair, kLinePairs> pairs{};
  for (int i = 1; i <= kMaxConstraints; ++i) {
    for (int j = i + 1; j <= kMaxConstraints; ++j) {
      pairs[LinePairPlace(i, j)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)};
    }
  }
  return pairs;
}();

// The bits of the places of the pairs of the first n slots.
constexpr std::array<std::uint64_t, kMaxConstraints + 1> kPairsOfSlots = [] {
  std::array<std::uint64_t, kMaxConstraints + 1> bits{};
  for (int n = 0; n <= kMaxConstraints; ++n) {
    for (int j = 2; j <= n; ++j) {
      for (int i = 1; i < j; ++i) bits[n] |= std::uint64_t{1} << LinePairPlace(i, j);
    }
  }
  return bits;
}();

#if defined(GRAFOPT_AVX2_SIDE_TESTS)
// Where every two lines i < j meet, at LinePairPlace(i, j): (x, y), and that
// bit of `live` set when they do (their determinant is not 0).
struct MeetingPoints {
  alignas(32) double x[kLinePairs + 3];
  alignas(32) double y[kLinePairs + 3];
  std::uint64_t live;
};
static_assert(kLinePairs <= 64);

// IntersectLines of the lines of four pairs at once, each lane with the
// very operations of the scalar form, from the kept linePairs; the pairs of
// slots behind the last constraint are left out of `live`.
[[gnu::target("avx2")]] void IntersectFourAtATime(const ProblemModel& model,
                                                  MeetingPoints& points) {
  const int n = model.constraintCount;
  const LinePairs& pairs = model.linePairs;
  // The pairs of the first n slots come before LinePairPlace(n - 1, n) + 1.
  const int end = LinePairPlace(n - 1, n) + 1;
  std::uint64_t live = 0;
  for (int at = 0; at < end; at += 4) {
    const __m256d dxi = _mm256_load_pd(&pairs.dx1[at]);
    const __m256d dyi = _mm256_load_pd(&pairs.dy1[at]);
    const __m256d ki = _mm256_load_pd(&pairs.k1[at]);
    const __m256d dxj = _mm256_load_pd(&pairs.dx2[at]);
    const __m256d dyj = _mm256_load_pd(&pairs.dy2[at]);
    const __m256d kj = _mm256_load_pd(&pairs.k2[at]);
    // li.dx·lj.dy − li.dy·lj.dx; parallel or equal lines give 0.
    const __m256d det = _mm256_sub_pd(_mm256_mul_pd(dxi, dyj), _mm256_mul_pd(dyi, dxj));
    const __m256d x =
        _mm256_div_pd(_mm256_sub_pd(_mm256_mul_pd(dxj, ki), _mm256_mul_pd(dxi, kj)), det);
    const __m256d y =
        _mm256_div_pd(_mm256_sub_pd(_mm256_mul_pd(dyj, ki), _mm256_mul_pd(dyi, kj)), det);
    const auto parallel = static_cast<std::uint64_t>(
        _mm256_movemask_pd(_mm256_cmp_pd(det, _mm256_setzero_pd(), _CMP_EQ_OQ)));
    live |= (~parallel & 15) << at;
    _mm256_store_pd(&points.x[at], x);
    _mm256_store_pd(&points.y[at], y);
  }
  points.live = live & kPairsOfSlots[n];
}
#endif

// The vertexes of FindVertexes and their order, for a table of P pairs;
// with Wide, the side tests take four constraints at a time (AVX2).
template <int P, bool Wide>
[[gnu::always_inline]] inline FindVertexesResult FindAndOrderWith(ProblemModel& model) {
  const SideTable table(model);
  // f of every constraint at each vertex found; the entry behind the last
  // one receives the values of the point under test.
  std::array<SideValues, kMaxVertexes + 2> values;
  const int n = model.constraintCount;
  std::uint64_t taken = 0;  // the buckets of the vertexes found (BucketOf)
  // The count of vertexes found is kept here, not in the model: a byte of
  // the model would be read again after every store of side values.
  int count = 0;
  SideValues* slot = &values[1];  // values[count + 1]
  // The point pq where lines i and j meet, whose side values are in *slot
  // and passed the tolerant tests, becomes the next vertex unless it lies
  // beyond the double range or is known already; false when it would be
  // one too many.
  auto take = [&](int i, int j, Pair pq) __attribute__((always_inline))->bool {
    // Only lines with numbers near the ends of the double range meet
    // beyond it; such a point is no vertex (v - v is 0 for finite v only).
    // Most points fail the side tests first, so this comes after them.
    if (LaneBits((pq - pq) == 0) != 3) return true;
    const Point p{pq[0], pq[1]};
    // Equal points have equal buckets (a zero taken as +0, since -0 == 0):
    // only a point in a bucket already taken is compared with the others.
    const std::uint64_t bucket = std::uint64_t{1} << BucketOf(pq);
    if ((taken & bucket) != 0) {
      model.vertexCount = static_cast<std::uint8_t>(count);
      if (IsKnownVertex(model, p)) return true;
    }
    taken |= bucket;
    if (count == kMaxVertexes) return false;
    ++model.vertexesOnLine[i];
    ++model.vertexesOnLine[j];
    ++count;
    ++slot;
    model.vertexes[count] = p;
    model.vertexOrigins[count] =
        VertexOrigin{static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j)};
    return true;
  };
  auto tooMany = [&] {
    model.vertexCount = 0;
    for (int k = 1; k <= n; ++k) model.vertexesOnLine[k] = 0;
    return FindVertexesResult::TooManyVertexes;
  };
  if constexpr (Wide) {
#if defined(GRAFOPT_AVX2_SIDE_TESTS)
    MeetingPoints points;
    IntersectFourAtATime(model, points);
    for (std::uint64_t live = points.live; live != 0; live &= live - 1) {
      const int at = std::countr_zero(live);
      if (!table.TestAvx2<P>(points.x[at], points.y[at], *slot)) continue;
      if (!take(kSlotPairs[at].i, kSlotPairs[at].j, Pair{points.x[at], points.y[at]})) {
        return tooMany();
      }
    }
#endif
  } else {
    // IntersectLines for both coordinates at once: lane 0 computes x, lane 1
    // y, each with the very operations of its scalar form.
    std::array<Pair, kMaxConstraints + 1> direction, constant;
    for (int i = 1; i <= n; ++i) {
      direction[i] = Pair{model.lines[i].dx, model.lines[i].dy};
      constant[i] = Pair{model.lines[i].k, model.lines[i].k};
    }
    // The tolerance in both lanes, made opaque so that it is built once
    // rather than for every point.
    Pair tolerant = {kTolerantSide, kTolerantSide};
#if defined(__SSE2__)
    asm("" : "+x"(tolerant));
#endif
    for (int i = 1; i <= n; ++i) {
      const Pair di = direction[i];
      const Pair ci = constant[i];
      for (int j = i + 1; j <= n; ++j) {
        // li.dx·lj.dy − li.dy·lj.dx
        const double det = di[0] * direction[j][1] - di[1] * direction[j][0];
        if (det == 0) continue;  // parallel or equal lines
        const Pair pq = (direction[j] * ci - di * constant[j]) / det;
        const Pair px = {pq[0], pq[0]};
        const Pair py = {pq[1], pq[1]};
        if (!table.Test<P>(px, py, tolerant, *slot)) continue;
        if (!take(i, j, pq)) return tooMany();
      }
    }
  }
  model.vertexCount = static_cast<std::uint8_t>(count);
  if (count == 0) return FindVertexesResult::NoRegion;

  // No vertex has been evaluated yet: the first one always sets both indexes.
  model.maxIndex = 0;
  model.minIndex = 0;
  OrderVertexesWith<P, Wide>(model, table, values.data());
  return FindVertexesResult::Found;
}

template <int P>
[[gnu::always_inline]] inline FindVertexesResult FindAndOrder(ProblemModel& model) {
  return FindAndOrderWith<P, false>(model);
}

#if defined(GRAFOPT_AVX2_SIDE_TESTS)
// The whole search compiled for AVX2 (without FMA: every multiply and add
// rounds on its own, as in the two-lane search).
template <int P>
[[gnu::target("avx2")]] FindVertexesResult FindAndOrderAvx2(ProblemModel& model) {
  return FindAndOrderWith<P, true>(model);
}

// Asked once, when the library is loaded.
const bool kCpuHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool kCpuHasAvx2 = false;
#endif

}  // namespace

bool CpuHasAvx2() { return kCpuHasAvx2; }

FindVertexesResult FindVertexes(ProblemModel& model) {
  return FindVertexesWith(model, kCpuHasAvx2 ? SideTestVectors::Avx2 : SideTestVectors::Sse2);
}

FindVertexesResult FindVertexesWith(ProblemModel& model, SideTestVectors vectors) {
  RebuildLines(model);
  region_steps::StartSearch(model);
  ExtendBoundsByIntercepts(model);
  model.vertexCount = 0;

  const int pairs = (model.constraintCount + 1) / kLanes;  // SideTable::Pairs
  FindVertexesResult result;
#if defined(GRAFOPT_AVX2_SIDE_TESTS)
  // With fewer than two pairs there are no four constraints to test at once.
  if (vectors == SideTestVectors::Avx2 && kCpuHasAvx2 && pairs >= 2) {
    result = WithPairs(pairs, [&](auto p) -> FindVertexesResult {
      if constexpr (p() >= 2) {
        return FindAndOrderAvx2<p()>(model);
      } else {
        __builtin_unreachable();
      }
    });
  } else
#endif
  {
    static_cast<void>(vectors);
    result = WithPairs(pairs, [&](auto p) { return FindAndOrder<p()>(model); });
  }
  if (result != FindVertexesResult::Found) return result;
  region_steps::FinishSearch(model);
  return FindVertexesResult::Found;
}

void ExtendBoundsByIntercepts(ProblemModel& model) {
  // Each lane widens the bounds as the scalar tests "xMax < x" and
  // "xMin > x" would, for a finite coordinate only: Max and Min keep the
  // bound for a lane that is not a number (KeepSearchRows made every
  // non-finite intercept one), and take it exactly where the test holds.
  PlotBounds& b = model.plotBounds;
  Pair high = {b.xMax, b.yMax};
  Pair low = {b.xMin, b.yMin};
  for (int i = 1; i <= model.constraintCount; ++i) {
    const AxisIntercepts& at = model.intercepts[i];
    const Pair xy = {at.x, at.y};
    high = Max(xy, high);
    low = Min(xy, low);
    model.vertexesOnLine[i] = 0;
  }
  b.xMax = high[0];
  b.yMax = high[1];
  b.xMin = low[0];
  b.yMin = low[1];
}

namespace {

// Lane i of each side row, the sign taken into every number but x0:
// negating is exact and rounding commutes with it, so sign·v − sign·r is
// sign·(v − r) bit for bit.
void SetSideRow(SideRows& rows, int i, double sign, double ux, double uy, double slope, double x0,
                double y0) {
  rows.ux[i] = sign * ux;
  rows.uy[i] = sign * uy;
  rows.slope[i] = sign * slope;
  rows.x0[i] = x0;
  rows.y0[i] = sign * y0;
}

}  // namespace

void SetPassingSideRow(SideRows& rows, int lane) {
  SetSideRow(rows, lane, 1, 0, 0, 0, 0, 1e300);  // v = 0, r = 1e300: passes
}

void KeepSearchRows(ProblemModel& model, int i) {
  const ConstraintLine& line = model.lines[i];
  const Constraint& c = model.constraints[i];
  const bool vertical = line.dx == 0;
  // EffectiveRelation(c.relation, coefficient) is "<=" exactly when the
  // relation is "<=" and the coefficient above 0, or neither.
  const bool lessOrEqual = (c.relation == Relation::LessOrEqual) == ((vertical ? c.a : c.b) > 0);
  const double sign = lessOrEqual ? 1.0 : -1.0;
  if (vertical) {
    SetSideRow(model.sideRows, i - 1, sign, 1, 0, 0, 0, line.x0);
  } else {
    SetSideRow(model.sideRows, i - 1, sign, 0, 1, line.dy / line.dx, line.x0, line.y0);
  }

  // The line in every pair of slots it takes part in, first or second.
  LinePairs& pairs = model.linePairs;
  for (int j = 1; j <= kMaxConstraints; ++j) {
    if (j > i) {
      const int at = LinePairPlace(i, j);
      pairs.dx1[at] = line.dx;
      pairs.dy1[at] = line.dy;
      pairs.k1[at] = line.k;
    } else if (j < i) {
      const int at = LinePairPlace(j, i);
      pairs.dx2[at] = line.dx;
      pairs.dy2[at] = line.dy;
      pairs.k2[at] = line.k;
    }
  }

  // IntersectLines of the line with the axis line y = 0 (lane 0, only x
  // computed) and x = 0 (lane 1, only y), both at once. Parallel lines (a
  // determinant of 0) give no finite coordinate, so the finiteness alone
  // leaves them out.
  const ConstraintLine& ax = model.axisXLine;
  const ConstraintLine& ay = model.axisYLine;
  const Pair axisD = {ax.dy, ay.dy};    // the other line's dy in the determinant
  const Pair axisDx = {ax.dx, ay.dx};   // and its dx
  const Pair axisOwn = {ax.dx, ay.dy};  // the axis coefficient of line.k
  const Pair axisK = {ax.k, ay.k};
  const Pair dx = {line.dx, line.dx};
  const Pair dy = {line.dy, line.dy};
  const Pair k = {line.k, line.k};
  const Pair det = dx * axisD - dy * axisDx;
  const Pair own = {line.dx, line.dy};
  const Pair xy = (axisOwn * k - own * axisK) / det;
  // xy itself where finite (0·xy is a zero of xy's sign, and adding it
  // changes nothing), not a number elsewhere (0·inf).
  const Pair finiteOrNaN = xy + Pair{0.0, 0.0} * xy;
  model.intercepts[i] = AxisIntercepts{finiteOrNaN[0], finiteOrNaN[1]};
}

}  // namespace grafopt
