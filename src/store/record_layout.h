#pragma once
// The layout of one record of the exercise store "Grafopt.exc": 315 bytes,
// integers little-endian, doubles as their IEEE 754 bits little-endian.
// Shared by the record's reader and writer.

#include <cstddef>
#include <cstdint>

namespace grafopt::record_layout {

inline constexpr std::size_t kRecordSize = 315;
inline constexpr std::size_t kCodeOffset = 0;              // uint16
inline constexpr std::size_t kConstraintLengthOffset = 2;  // uint8, 0..255
inline constexpr std::size_t kConstraintTextOffset = 3;    // 255 bytes
inline constexpr std::size_t kConstraintTextSize = 255;
inline constexpr std::size_t kObjectiveAOffset = 258;   // double
inline constexpr std::size_t kObjectiveBOffset = 266;   // double
inline constexpr std::size_t kTitleLengthOffset = 274;  // uint8, 0..40
inline constexpr std::size_t kTitleOffset = 275;        // 40 bytes
inline constexpr std::size_t kTitleSize = 40;

static_assert(kTitleOffset + kTitleSize == kRecordSize);
static_assert(kConstraintTextOffset + kConstraintTextSize == kObjectiveAOffset);

// The most records a store counts: RecordCount is an unsigned 16-bit number.
inline constexpr std::uint32_t kMaxRecords = 65535;
// The highest code: a record holds it as an unsigned 16-bit number.
inline constexpr std::int32_t kMaxCode = 65535;

}  // namespace grafopt::record_layout
