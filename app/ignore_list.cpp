/*
 * Derives the saved text and the entries from one trimmed string: " Zip; RAR " gives "Zip; RAR",
 * "zip" and "rar".
 */
#include "app/ignore_list.h"

#include "base/ascii.h"

namespace linkhaul {

IgnoreChoice NormaliseIgnoreList(std::string_view boxText) {
  IgnoreChoice choice;
  choice.IgnoreList = std::string(TrimSpaces(boxText));
  choice.IgnoreItems = SplitItems(choice.IgnoreList, ';');
  for (std::string& item : choice.IgnoreItems) item = AsciiLowerCopy(TrimSpaces(item));
  return choice;
}

}  // namespace linkhaul
