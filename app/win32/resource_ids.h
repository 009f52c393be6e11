#pragma once
// Identifiers of the program's resources, shared by linkhaul.rc and the code.
#define LH_PROGRAM_ICON 1

#ifndef RC_INVOKED
namespace linkhaul {
constexpr int kProgramIconId = LH_PROGRAM_ICON;
}  // namespace linkhaul
#endif
