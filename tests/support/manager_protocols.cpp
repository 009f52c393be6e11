/*
 * Builds the sequence of component calls for a manager's name and links as plain data, then
 * renders such a sequence as lines of text in one of two formats. Objects are known by label,
 * which ties each call and release to the step that made the object. AsLogged also looks up some
 * of ReGet's method numbers to tell what one object reads from another, so those numbers must
 * change in both places together.
 */
#include "support/manager_protocols.h"

#include <algorithm>
#include <map>

namespace linkhaul::test {
namespace {

using Lines = std::vector<std::string>;

ProtocolArg T(const std::string& text) { return {ProtocolArg::Text, {text}}; }
ProtocolStep New(const std::string& object) { return {ProtocolStep::New, object, 0, {}}; }
ProtocolStep Call(const std::string& object, int method, std::vector<ProtocolArg> args = {}) {
  return {ProtocolStep::Call, object, method, std::move(args)};
}
ProtocolStep Release(const std::string& object) { return {ProtocolStep::Release, object, 0, {}}; }

// One object, one call, released.
Protocol Once(const std::string& object, int method, std::vector<ProtocolArg> args) {
  return {New(object), Call(object, method, std::move(args)), Release(object)};
}

}  // namespace

// Gives an empty sequence for a name it does not know, unlike LinkProtocol. Names are compared
// exactly, spaces and capitals included.
Protocol ListProtocol(const std::string& manager, const std::string& referrer, const std::vector<PageLink>& links) {
  // One flat list for the managers that take everything in a single array: the referrer, then URL
  // and text in turn. Two links make 1 + 2 * 2 = 5 entries. urls and texts hold the same links as
  // two parallel arrays.
  Lines entries{referrer}, urls, texts;
  for (const PageLink& link : links) {
    entries.insert(entries.end(), {link.Url, link.Text});
    urls.push_back(link.Url);
    texts.push_back(link.Text);
  }
  if (manager == "FlashGet") return Once("FlashGet", 4, {{ProtocolArg::ListByRef, entries}});
  if (manager == "NetAnts") return Once("NetAnts", 2, {{ProtocolArg::ListByRef, entries}});
  if (manager == "WellGet") return Once("WellGet", 2, {{ProtocolArg::ListByValue, entries}});
  if (manager == "HiDownload") return Once("HiDownload", 2, {{ProtocolArg::ListByValue, entries}});
  if (manager == "Net Transport") {
    return Once("Net Transport", 2, {T(referrer), {ProtocolArg::Texts, urls}, {ProtocolArg::Texts, texts}});
  }
  Protocol steps;
  if (manager == "Free Download Manager") {
    // The referrer is set once for the whole list; each link then sets its URL and text and is
    // closed by call 7, and call 8 ends the list.
    steps = {New("FDM list"), Call("FDM list", 6, {T(referrer)})};
    for (const PageLink& link : links) {
      steps.insert(steps.end(), {Call("FDM list", 2, {T(link.Url)}), Call("FDM list", 4, {T(link.Text)}),
                                 Call("FDM list", 7)});
    }
    steps.insert(steps.end(), {Call("FDM list", 8), Release("FDM list")});
  } else if (manager == "ReGet") {
    steps = {New("ReGet A"), Call("ReGet A", 4, {T(referrer)})};
    for (const PageLink& link : links) {
      steps.insert(steps.end(), {Call("ReGet A", 2, {T(link.Url)}), Call("ReGet A", 10, {T(link.Text)})});
      // Compares addresses, not contents, so a second link with the same URL and text does not
      // make the object again. The step falls after A has its first URL and text and before the
      // first call on B.
      if (&link == &links.front()) steps.push_back(New("ReGet B"));  // at its first use
      // A is one object refilled for each link, so B has to be handed it again after every change.
      steps.push_back(Call("ReGet B", 1, {{ProtocolArg::Object, {"ReGet A"}}}));
    }
    steps.insert(steps.end(), {Call("ReGet B", 2), Release("ReGet B"), Release("ReGet A")});
  } else if (manager == "Mass Downloader") {
    // The same method with marker texts opens and closes the batch; the links between them use the
    // method that also serves a single link.
    steps = {New("Mass Downloader"), Call("Mass Downloader", 2, {T("Begin."), T("Begin.")})};
    for (const PageLink& link : links) {
      steps.push_back(Call("Mass Downloader", 1, {T(link.Url), T(link.Text), T(referrer)}));
    }
    steps.insert(steps.end(), {Call("Mass Downloader", 2, {T("End."), T("End.")}), Release("Mass Downloader")});
  }
  return steps;
}

// Handles one link without any list. The argument order differs by manager: Net Transport takes
// the referrer first, and HiDownload gets none.
Protocol LinkProtocol(const std::string& manager, const std::string& referrer, const std::string& url,
                      const std::string& text) {
  const ProtocolArg r = T(referrer), u = T(url), t = T(text);
  if (manager == "FlashGet") return Once("FlashGet", 3, {u, t, r});
  if (manager == "NetAnts") return Once("NetAnts", 1, {u, t, r});
  if (manager == "WellGet") return Once("WellGet", 1, {u, t, r});
  if (manager == "HiDownload") return Once("HiDownload", 1, {u, t});
  if (manager == "Mass Downloader") return Once("Mass Downloader", 1, {u, t, r});
  if (manager == "Net Transport") return Once("Net Transport", 1, {r, u, t});
  if (manager == "Free Download Manager") {
    // This is another class than "FDM list", with its own numbering: here 8 sets the referrer and
    // 6 the text, while in the list 6 sets the referrer and 4 the text.
    return {New("FDM link"),         Call("FDM link", 8, {r}), Call("FDM link", 2, {u}),
            Call("FDM link", 6, {t}), Call("FDM link", 9),     Release("FDM link")};
  }
  // Reached for "ReGet" and for any name not matched above. Call 1 on A itself finishes a single
  // link, so ReGet B is not needed.
  return {New("ReGet A"),         Call("ReGet A", 4, {r}), Call("ReGet A", 2, {u}),
          Call("ReGet A", 10, {t}), Call("ReGet A", 1),     Release("ReGet A")};
}

namespace {

// Applies form to each item and puts the separator before all but the first; no items give an
// empty text.
std::string Joined(const Lines& items, const std::string& separator, std::string (*form)(const std::string&)) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + form(items[i]);
  return text;
}
std::string Plain(const std::string& text) { return text; }
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
// The stand-ins write a string with its length.
// A string's length as the system counts it: UTF-16 units of the UTF-8
// text, one per character, two for a character beyond U+FFFF.
std::size_t Utf16Length(const std::string& text) {
  // Works on lead bytes alone, for valid UTF-8. The two bytes C3 A9 count 1: C3 begins a character
  // and A9 continues it. F0 9F 98 80 counts 2: F0 passes both tests and the other three bytes pass
  // neither.
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a character begins here
    if (byte >= 0xF0) ++units;           // a four-byte one needs a surrogate pair
  }
  return units;
}

// The text ab becomes "ab"(2), with the quotes written out.
std::string Counted(const std::string& text) { return Quoted(text) + "(" + std::to_string(Utf16Length(text)) + ")"; }

// Lists show up here as a bare word, because AsRecorded writes their entries on a line of their
// own.
std::string RecordedArg(const ProtocolArg& arg) {
  switch (arg.Is) {
    case ProtocolArg::Text:
      return Quoted(arg.Values[0]);
    case ProtocolArg::ListByRef:
      return "list&";
    case ProtocolArg::ListByValue:
      return "list";
    case ProtocolArg::Texts:
      return "vars&[" + Joined(arg.Values, "|", Plain) + "]";
    case ProtocolArg::Object:
      return arg.Values[0];
  }
  return "?";
}

std::string LoggedArray(const Lines& entries) {
  // The upper bound is inclusive, so 5 entries give 0..4. The subtraction is unsigned and needs at
  // least one entry, which the referrer provides in every list built by ListProtocol.
  return "array of 0x000C dims=1 bounds=0.." + std::to_string(entries.size() - 1) + " [" +
         Joined(entries, ", ", Counted) + "]";
}

}  // namespace

// A list call takes two lines, entries first. One link r, u, t for FlashGet gives "new FlashGet",
// "list [r|u|t]", "FlashGet.4(list&)" and "release FlashGet".
Lines AsRecorded(const Protocol& protocol) {
  Lines lines;
  for (const ProtocolStep& step : protocol) {
    if (step.Is == ProtocolStep::New) lines.push_back("new " + step.Object);
    if (step.Is == ProtocolStep::Release) lines.push_back("release " + step.Object);
    if (step.Is != ProtocolStep::Call) continue;
    std::string args;
    for (const ProtocolArg& arg : step.Args) {
      // The array that list arguments refer to is handed to the session first.
      if (arg.Is == ProtocolArg::ListByRef || arg.Is == ProtocolArg::ListByValue) {
        lines.push_back("list [" + Joined(arg.Values, "|", Plain) + "]");
      }
      args += (args.empty() ? "" : ", ") + RecordedArg(arg);
    }
    lines.push_back(step.Object + "." + std::to_string(step.Method) + "(" + args + ")");
  }
  return lines;
}

Lines AsLogged(const Protocol& protocol) {
  Lines lines;
  std::map<std::string, std::string> numbers;               // label -> "#n label"
  std::map<std::string, std::map<int, std::string>> texts;  // the last text each one-text method of an object got
  for (const ProtocolStep& step : protocol) {
    if (step.Is == ProtocolStep::New) {
      // The right side is evaluated before the new key is inserted (C++17), so the first object
      // gets #1 and the next #2. Later lines reuse this text, so an object's New step must come
      // before its other steps.
      numbers[step.Object] = "#" + std::to_string(numbers.size() + 1) + " " + step.Object;
      lines.push_back("new " + numbers[step.Object]);
    }
    if (step.Is == ProtocolStep::Release) lines.push_back("release " + numbers[step.Object]);
    if (step.Is != ProtocolStep::Call) continue;
    std::string args;
    for (const ProtocolArg& arg : step.Args) {
      std::string logged;
      switch (arg.Is) {
        case ProtocolArg::Text:
          logged = Counted(arg.Values[0]);
          break;
        case ProtocolArg::ListByRef:
          logged = "-> VARIANT 0x600C -> " + LoggedArray(arg.Values);
          break;
        case ProtocolArg::ListByValue:
          logged = "VARIANT 0x200C " + LoggedArray(arg.Values);
          break;
        case ProtocolArg::Texts:
          logged = "-> " + std::to_string(arg.Values.size()) + " VARIANTs [" + Joined(arg.Values, ", ", Counted) + "]";
          break;
        case ProtocolArg::Object: {
          // ReGet B reads A's URL, text and referrer back during the call.
          std::map<int, std::string>& a = texts[arg.Values[0]];
          // 2, 10 and 4 are the methods through which ListProtocol gives ReGet A its URL, text and
          // referrer. A value not set yet reads as an empty text.
          logged = "object " + numbers[arg.Values[0]] + ", reads " + Counted(a[2]) + ", " + Counted(a[10]) + ", " +
                   Counted(a[4]);
          break;
        }
      }
      // The leading space belongs to the arguments, so a call without any ends at the colon, as in
      // "#1 FDM list 7:".
      args += (args.empty() ? " " : ", ") + logged;
    }
    // A later text replaces the earlier one for the same method. For the second link, B therefore
    // reads the new URL and text, but still the referrer set once at the start.
    if (step.Args.size() == 1 && step.Args[0].Is == ProtocolArg::Text) texts[step.Object][step.Method] = step.Args[0].Values[0];
    lines.push_back(numbers[step.Object] + " " + std::to_string(step.Method) + ":" + args);
  }
  return lines;
}

}  // namespace linkhaul::test
