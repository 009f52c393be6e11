/*
 * Joins a key event's two values, in decimal, into one line.
 */
#include "app/key_trace.h"

namespace linkhaul {

std::string KeyTraceText(long keyCode, long param) {
  return "Pressed: " + std::to_string(keyCode) + ". Param: " + std::to_string(param);
}

}  // namespace linkhaul
