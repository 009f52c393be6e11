/*
 * Answers from one table of runs, in both directions, where Big5 pointers and characters differ
 * from the system's table. Going from pointer to character is a binary search, while the way back
 * scans the runs in order. The Big5 encoder uses both: it asks for a corrected pointer first, then
 * accepts the system table's pointer only if no correction contradicts it and it is lower.
 */
#include "encoding/big5_corrections.h"

#include <algorithm>
#include <iterator>

namespace linkhaul {
namespace {

// Runs of pointers whose characters follow one another (codePoint 0: no
// character), from the WHATWG Encoding Standard's Big5 index.
struct Run {
  // Runs must stay in rising pointer order without overlap, or the binary search picks the wrong
  // one.
  unsigned pointer;
  char32_t codePoint;
  // The run ends before pointer + length: {10953, 0x30FD, 2} covers 10953 and 10954, giving 0x30FD
  // and 0x30FE.
  unsigned length;
};

// clang-format off
constexpr Run kRuns[] = {
    {5029, 0x2027, 1}, {5038, 0xFE51, 1}, {5050, 0x2574, 1}, {5120, 0x00AF, 1}, {5121, 0xFFE3, 1},
    {5123, 0x02CD, 1}, {5153, 0xFF5E, 1}, {5168, 0x2295, 1}, {5169, 0x2299, 1}, {5180, 0xFF0F, 1},
    {5181, 0xFF3C, 1}, {5182, 0x2215, 1}, {5183, 0xFE68, 1}, {5185, 0xFFE5, 1}, {5187, 0xFFE0, 2},
    {5287, 0x5341, 1}, {5289, 0x5345, 1}, {5432, 0x2400, 32}, {5464, 0x2421, 1}, {5465, 0x20AC, 1},
    {10896, 0x2460, 10}, {10906, 0x2474, 10}, {10916, 0x2170, 10}, {10926, 0x4E36, 1}, {10927, 0x4E3F, 1},
    {10928, 0x4E85, 1}, {10929, 0x4EA0, 1}, {10930, 0x5182, 1}, {10931, 0x5196, 1}, {10932, 0x51AB, 1},
    {10933, 0x52F9, 1}, {10934, 0x5338, 1}, {10935, 0x5369, 1}, {10936, 0x53B6, 1}, {10937, 0x590A, 1},
    {10938, 0x5B80, 1}, {10939, 0x5DDB, 1}, {10940, 0x2F33, 1}, {10941, 0x5E7F, 1}, {10942, 0x5EF4, 1},
    {10943, 0x5F50, 1}, {10944, 0x5F61, 1}, {10945, 0x6534, 1}, {10946, 0x65E0, 1}, {10947, 0x7592, 1},
    {10948, 0x7676, 1}, {10949, 0x8FB5, 1}, {10950, 0x96B6, 1}, {10951, 0x00A8, 1}, {10952, 0x02C6, 1},
    {10953, 0x30FD, 2}, {10955, 0x309D, 2}, {10957, 0x3003, 1}, {10958, 0x4EDD, 1}, {10959, 0x3005, 3},
    {10962, 0x30FC, 1}, {10963, 0xFF3B, 1}, {10964, 0xFF3D, 1}, {10965, 0x273D, 1}, {10966, 0x3041, 83},
    {11049, 0x30A1, 86}, {11135, 0x0410, 6}, {11141, 0x0401, 1}, {11142, 0x0416, 32}, {11174, 0x0451, 1},
    {11175, 0x0436, 26}, {11201, 0x21E7, 1}, {11202, 0x21B8, 2}, {11204, 0x31CF, 1}, {11205, 0x200CC, 1},
    {11206, 0x4E5A, 1}, {11207, 0x2008A, 1}, {11208, 0x5202, 1}, {11209, 0x4491, 1}, {11210, 0x9FB0, 1},
    {11211, 0x5188, 1}, {11212, 0x9FB1, 1}, {11213, 0x27607, 1}, {11214, 0x0000, 40}, {11254, 0xFFE2, 1},
    {11255, 0xFFE4, 1}, {11256, 0xFF07, 1}, {11257, 0xFF02, 1}, {11258, 0x3231, 1}, {11259, 0x2116, 1},
    {11260, 0x2121, 1}, {11261, 0x309B, 2}, {11263, 0x2E80, 1}, {11264, 0x2E84, 1}, {11265, 0x2E86, 3},
    {11268, 0x2E8A, 1}, {11269, 0x2E8C, 2}, {11271, 0x2E95, 1}, {11272, 0x2E9C, 2}, {11274, 0x2EA5, 1},
    {11275, 0x2EA7, 1}, {11276, 0x2EAA, 1}, {11277, 0x2EAC, 1}, {11278, 0x2EAE, 1}, {11279, 0x2EB6, 1},
    {11280, 0x2EBC, 1}, {11281, 0x2EBE, 1}, {11282, 0x2EC6, 1}, {11283, 0x2ECA, 1}, {11284, 0x2ECC, 2},
    {11286, 0x2ECF, 1}, {11287, 0x2ED6, 2}, {11289, 0x2EDE, 1}, {11290, 0x2EE3, 1}, {11291, 0x0000, 3},
    {11294, 0x0283, 1}, {11295, 0x0250, 1}, {11296, 0x025B, 1}, {11297, 0x0254, 1}, {11298, 0x0275, 1},
    {11299, 0x0153, 1}, {11300, 0x00F8, 1}, {11301, 0x014B, 1}, {11302, 0x028A, 1}, {11303, 0x026A, 1},
    {18996, 0xFFED, 1},
};
// clang-format on

}  // namespace

Big5Correction Big5PointerCorrection(unsigned pointer) {
  const Run* const after = std::upper_bound(std::begin(kRuns), std::end(kRuns), pointer,
                                            [](unsigned p, const Run& run) { return p < run.pointer; });
  // Below the first run there is nothing to step back to.
  if (after == std::begin(kRuns)) return {false, 0};
  const Run& run = *(after - 1);
  // The pointer falls in a gap: 5030 lies past the one-pointer run at 5029.
  if (pointer >= run.pointer + run.length) return {false, 0};
  // Pointer 5440 is 8 into the run at 5432, giving 0x2408. A run without characters yields found
  // with 0 throughout, which differs from not found.
  return {true, run.codePoint == 0 ? 0 : run.codePoint + (pointer - run.pointer)};
}

std::optional<unsigned> Big5CorrectedPointer(char32_t codePoint) {
  // Code points are not sorted here, so this scans; pointer order makes the first match the lowest
  // pointer. 0x30AB is 10 past 0x30A1, giving 11059.
  for (const Run& run : kRuns) {
    // Without the zero test, the empty run at 11214 would claim code points 0 to 39.
    if (run.codePoint != 0 && codePoint >= run.codePoint && codePoint < run.codePoint + run.length) {
      return run.pointer + (codePoint - run.codePoint);
    }
  }
  return std::nullopt;
}

}  // namespace linkhaul
