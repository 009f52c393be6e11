#pragma once
// The tables of the vector UTF-8 checks: each byte and the one before it
// are looked up by their halves in three tables of what may go wrong, and a
// lane is in error when all three name the same fault. Only what two bytes
// cannot tell (the third and fourth byte of a character) is checked apart.
#include <array>

namespace linkhaul::utf8_blocks {

// The faults, one bit each (two share bit 6: the byte before tells them
// apart). "Lead" is a byte C0-FF, "continuation" 80-BF.
constexpr unsigned char kTooShort = 1 << 0;   // a lead and then no continuation
constexpr unsigned char kTooLong = 1 << 1;    // ASCII and then a continuation
constexpr unsigned char kOverlong3 = 1 << 2;  // E0 then 80-9F
constexpr unsigned char kTooLarge = 1 << 3;   // F4 then 90-BF, F5-FF then 90-BF
constexpr unsigned char kSurrogate = 1 << 4;  // ED then A0-BF
constexpr unsigned char kOverlong2 = 1 << 5;  // C0 or C1 then a continuation
constexpr unsigned char kTooLarge1000 = 1 << 6;      // F5-FF then 80-8F
constexpr unsigned char kOverlong4 = 1 << 6;         // F0 then 80-8F
constexpr unsigned char kTwoContinuations = 1 << 7;  // right only as a character's third or fourth byte
// What the byte before's high half alone decides.
constexpr unsigned char kCarry = kTooShort | kTooLong | kTwoContinuations;

using FaultTable = std::array<unsigned char, 16>;

namespace fault_table_internal {
constexpr unsigned char kAscii = kTooLong;
constexpr unsigned char kContinuation = kTwoContinuations;
constexpr unsigned char kLarge = kCarry | kTooLarge | kTooLarge1000;
// A continuation byte: which of 80-8F, 90-9F, A0-BF it is.
constexpr unsigned char kAny = kTooLong | kOverlong2 | kTwoContinuations;
constexpr unsigned char kFrom80 = kAny | kOverlong3 | kTooLarge1000 | kOverlong4;
constexpr unsigned char kFrom90 = kAny | kOverlong3 | kTooLarge;
constexpr unsigned char kFromA0 = kAny | kSurrogate | kTooLarge;
}  // namespace fault_table_internal

// By the high half of the byte before: 0-7, 8-B, C, D, E, F.
inline constexpr FaultTable kFaultsByHighHalfBefore = [] {
  using namespace fault_table_internal;
  return FaultTable{kAscii,        kAscii,        kAscii,        kAscii,
                    kAscii,        kAscii,        kAscii,        kAscii,
                    kContinuation, kContinuation, kContinuation, kContinuation,
                    kTooShort | kOverlong2,
                    kTooShort,
                    kTooShort | kOverlong3 | kSurrogate,
                    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
}();

// By the low half of the byte before: x0, x1, x2-x3, x4, x5-xC, xD, xE-xF.
inline constexpr FaultTable kFaultsByLowHalfBefore = [] {
  using namespace fault_table_internal;
  return FaultTable{kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                    kCarry | kOverlong2,
                    kCarry,
                    kCarry,
                    kCarry | kTooLarge,
                    kLarge,
                    kLarge,
                    kLarge,
                    kLarge,
                    kLarge,
                    kLarge,
                    kLarge,
                    kLarge,
                    kLarge | kSurrogate,
                    kLarge,
                    kLarge};
}();

// By the high half of the byte itself: 0-7, 8, 9, A-B, C-F.
inline constexpr FaultTable kFaultsByHighHalf = [] {
  using namespace fault_table_internal;
  return FaultTable{kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                    kFrom80,   kFrom90,   kFromA0,   kFromA0,   kTooShort, kTooShort, kTooShort, kTooShort};
}();

}  // namespace linkhaul::utf8_blocks
