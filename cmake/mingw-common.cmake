# Shared part of the two mingw-w64 toolchain files.
set(CMAKE_C_COMPILER ${LH_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LH_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LH_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${LH_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static runtime: the shipped programs must run on a bare Windows without mingw DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests run the 64-bit programs under Wine through this wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
