/*
 * Turns integers into decimal characters, two at a time, through a table of digit pairs built at
 * compile time. The writers fill a field of known width from its right end, dividing by 100 at
 * each step, so a shorter value gets leading zeros. PutInt works out the width itself from kPow10
 * and then hands over to PutDigits. The caller provides the room, and no terminating zero is
 * written.
 */
#pragma once
// Tables and digit writers shared by the number formats of real_format.cpp
// and their fast paths (real_format_fast.h). Internal to numtext.

#include <array>
#include <cstdint>
#include <cstring>

namespace grafopt::numtext_detail {

// 5^0 .. 5^27; 5^23 is the first power above 10^16, 5^27 the last below 2^63.
inline constexpr std::uint64_t kPow5[] = {1ULL,
                                          5ULL,
                                          25ULL,
                                          125ULL,
                                          625ULL,
                                          3125ULL,
                                          15625ULL,
                                          78125ULL,
                                          390625ULL,
                                          1953125ULL,
                                          9765625ULL,
                                          48828125ULL,
                                          244140625ULL,
                                          1220703125ULL,
                                          6103515625ULL,
                                          30517578125ULL,
                                          152587890625ULL,
                                          762939453125ULL,
                                          3814697265625ULL,
                                          19073486328125ULL,
                                          95367431640625ULL,
                                          476837158203125ULL,
                                          2384185791015625ULL,
                                          11920928955078125ULL,
                                          59604644775390625ULL,
                                          298023223876953125ULL,
                                          1490116119384765625ULL,
                                          7450580596923828125ULL};

// An integer v has exactly fifteen digits when kTen14 <= v < kTen15.
inline constexpr std::uint64_t kTen14 = 100000000000000ULL;
inline constexpr std::uint64_t kTen15 = 1000000000000000ULL;

// "00".."99", for writing two digits at a time.
constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
inline constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// Writes `count` (even) digits of value, which is below 10^count, at `at`.
inline void PutDigitPairs(std::uint32_t value, char* at, int count) {
  // Right to left: 1234 with count 4 puts "34" at offset 2, then "12" at offset 0.
  for (int i = count - 2; i >= 0; i -= 2) {
    std::memcpy(at + i, kDigitPairs.data() + 2 * (value % 100), 2);
    value /= 100;
  }
}

// Writes value < 10^15 as fifteen digits.
inline void PutFifteenDigits(std::uint64_t value, std::array<char, 15>& digits) {
  // Both parts fit 32 bits, and writing the first digit alone leaves even counts for
  // PutDigitPairs: 123456789012345 splits into 1234567 and 89012345, written as "1", "234567" and
  // "89012345".
  const auto high = static_cast<std::uint32_t>(value / 100000000);  // 7 digits
  const auto low = static_cast<std::uint32_t>(value % 100000000);   // 8 digits
  digits[0] = static_cast<char>('0' + high / 1000000);
  PutDigitPairs(high % 1000000, digits.data() + 1, 6);
  PutDigitPairs(low, digits.data() + 7, 8);
}

// Index k holds 10^k, up to 10^15. A value has more than k digits exactly when it is at least
// kPow10[k], which is how PutInt counts; dividing by an entry splits off the k low digits.
inline constexpr std::uint64_t kPow10[] = {1ULL,
                                           10ULL,
                                           100ULL,
                                           1000ULL,
                                           10000ULL,
                                           100000ULL,
                                           1000000ULL,
                                           10000000ULL,
                                           100000000ULL,
                                           1000000000ULL,
                                           10000000000ULL,
                                           100000000000ULL,
                                           1000000000000ULL,
                                           10000000000000ULL,
                                           100000000000000ULL,
                                           1000000000000000ULL};

// Writes the `count` low decimal digits of value (value < 10^count) at `at`.
inline void PutDigits(std::uint64_t value, char* at, int count) {
  // With value 5 and count 3 this writes "05" at offset 1, then "0" at offset 0. PutCompactDigits
  // needs these zeros for digits after the point, as in 1.05.
  while (count >= 2) {
    count -= 2;
    std::memcpy(at + count, kDigitPairs.data() + 2 * (value % 100), 2);
    value /= 100;
  }
  // Only one digit is left here, because value was below 10^count at the start.
  if (count == 1) at[0] = static_cast<char>('0' + value);
}

// Writes an int32 as IntToText does.
inline char* PutInt(char* at, std::int32_t value) {
  std::uint32_t u = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *at++ = '-';
    // Unsigned negation also covers the smallest value: -2147483648 becomes 2147483648, which an
    // int32 cannot hold.
    u = 0u - u;
  }
  if (u < 10) {
    *at = static_cast<char>('0' + u);
    return at + 1;
  }
  // Single digits have already returned, so counting starts at 2: 1000 passes 100 and 1000 and
  // stops at 4. Ten digits are enough for 2^31, the largest magnitude.
  int count = 2;
  while (count < 10 && u >= kPow10[count]) ++count;
  PutDigits(u, at, count);
  return at + count;
}

}  // namespace grafopt::numtext_detail
