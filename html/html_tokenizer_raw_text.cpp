// The HTML tokenizer: the end tags of RCDATA, RAWTEXT and script data, and
// script data with its escapes.
#include "html/html_tokenizer.h"
#include "html/html_tokenizer_internal.h"

namespace linkhaul {

using namespace tokenizer_bytes;

// ---- End tags of RCDATA, RAWTEXT and script data ----

const char* HtmlTokenizer::TextLessThan(const char* p, const char*) {
  // The "<" was taken without being put out, as it may begin the end tag. If no "/" follows, it
  // goes out as text and the present character is left for textReturn_ to read.
  if (*p == '/') {
    state_ = State::kTextEndTagOpen;
    return p + 1;
  }
  Text("<");
  state_ = textReturn_;
  return p;
}

const char* HtmlTokenizer::TextEndTagOpen(const char* p, const char*) {
  // The letter is not taken here: TextEndTagName reads it again as the first one to match against
  // textEndName_.
  if (IsAsciiLetter(*p)) {
    endMatched_ = 0;
    state_ = State::kTextEndTagName;
    return p;
  }
  Text("</");
  state_ = textReturn_;
  return p;
}

// Matches one letter at a time in any case, keeping each as typed in endTyped_. With "title" as
// the name, "</TiTx" matches three letters and fails at "x": "</" and "TiT" go out as text, and
// "x" is read again in textReturn_.
const char* HtmlTokenizer::TextEndTagName(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (IsAsciiLetter(c)) {
      // A letter that leaves the element's name makes no end tag of it: the
      // text so far goes out, and the letter is read again as text.
      if (endMatched_ == textEndLength_ || AsciiLower(c) != textEndName_[endMatched_]) break;
      endTyped_[endMatched_++] = c;
      ++p;
      continue;
    }
    // Only the whole name followed by a space, "/" or ">" makes an end tag. For "title", "</tit>"
    // has matched 3 letters of 5 at the ">", so it falls through to the text case.
    if (endMatched_ == textEndLength_ && (kSpace[c] || c == '/' || c == '>')) {
      EmitTextEndTag();
      if (c == '>') {
        EmitTag();
      } else {
        state_ = c == '/' ? State::kSelfClosingStartTag : State::kBeforeAttributeName;
      }
      return p + 1;
    }
    break;
  }
  // The chunk ended inside a possible name. Nothing goes out yet: endMatched_ and endTyped_ carry
  // the match into the next call.
  if (p == end) return end;
  FlushEndTagText();
  state_ = textReturn_;
  return p;
}

void HtmlTokenizer::FlushEndTagText() {
  Text("</");
  Text(std::string_view(endTyped_, endMatched_));
}

// Takes the name and id from the element being closed, not from the letters typed, so "</TITLE"
// needs no lookup. It only sets the tag up: the caller emits it at ">" or goes on to the attribute
// states. The copy reads sizeof name_ bytes whatever the name's length, so textEndName_ must be at
// least that large.
void HtmlTokenizer::EmitTextEndTag() {
  BeginTag(true);
  std::memcpy(name_, textEndName_, sizeof name_);
  nameLength_ = textEndLength_;
  tag_.nameSize_ = textEndLength_;
  tag_.id_ = textEndId_;
}

// ---- Script data, with its escapes ----

const char* HtmlTokenizer::ScriptLessThan(const char* p, const char*) {
  switch (*p) {
    case '/':
      // The end tag states are shared with escaped script text, so the state to fall back to is
      // set on each entry.
      textReturn_ = State::kScriptData;
      state_ = State::kTextEndTagOpen;
      return p + 1;
    case '!':
      Text("<!");
      state_ = State::kScriptEscapeStart;
      return p + 1;
    default:
      Text("<");
      state_ = State::kScriptData;
      return p;
  }
}

// Escaped text begins only after a full "<!--". Each dash goes out as it is taken, so when a dash
// is missing there is nothing to flush, and the character is read again as plain script.
const char* HtmlTokenizer::ScriptEscapeStart(const char* p, const char*) {
  if (*p != '-') {
    state_ = State::kScriptData;
    return p;
  }
  Text("-");
  state_ = State::kScriptEscapeStartDash;
  return p + 1;
}

const char* HtmlTokenizer::ScriptEscapeStartDash(const char* p, const char*) {
  if (*p != '-') {
    state_ = State::kScriptData;
    return p;
  }
  Text("-");
  // Both dashes count as a closing "--" too, so in "<!-->" the ">" leads straight back to plain
  // script data.
  state_ = State::kScriptEscapedDashDash;
  return p + 1;
}

const char* HtmlTokenizer::ScriptEscaped(const char* p, const char* end) {
  const char* stop = TextUntil(p, end, kScriptEscapedStop);
  if (stop == end) return end;
  switch (*stop) {
    case '-':
      Text("-");
      state_ = State::kScriptEscapedDash;
      break;
    // The "<" is held back, unlike the dash: it may begin the real end tag of the script, and
    // ScriptEscapedLessThan puts it out if it does not.
    case '<': state_ = State::kScriptEscapedLessThan; break;
    default: Text(kReplacementUtf8); break;
  }
  return stop + 1;
}

const char* HtmlTokenizer::ScriptEscapedDash(const char* p, const char*) {
  if (*p == '-') {
    Text("-");
    state_ = State::kScriptEscapedDashDash;
    return p + 1;
  }
  state_ = State::kScriptEscaped;
  return p;
}

const char* HtmlTokenizer::ScriptEscapedDashDash(const char* p, const char*) {
  switch (*p) {
    // Further dashes keep the state, so "--->" ends the escape just as "-->" does.
    case '-': Text("-"); return p + 1;
    case '>':
      Text(">");
      state_ = State::kScriptData;
      return p + 1;
    default: state_ = State::kScriptEscaped; return p;
  }
}

const char* HtmlTokenizer::ScriptEscapedLessThan(const char* p, const char*) {
  if (*p == '/') {
    textReturn_ = State::kScriptEscaped;
    state_ = State::kTextEndTagOpen;
    return p + 1;
  }
  Text("<");
  // A letter may begin "<script", which opens the double escape. The letter stays unread, so that
  // ScriptDoubleEscapeStart matches it from a fresh count.
  if (IsAsciiLetter(*p)) {
    doubleMatched_ = 0;
    doubleMatching_ = true;
    state_ = State::kScriptDoubleEscapeStart;
  } else {
    state_ = State::kScriptEscaped;
  }
  return p;
}

namespace {

constexpr std::string_view kScript = "script";

// Reads one letter of a possible "script" in the double escape states.
void MatchScriptLetter(char c, std::size_t& matched, bool& matching) {
  // Once a letter fails, matching stays false until the caller resets it, so "scrxipt" cannot
  // recover. In "scripts" the last "s" comes when matched is already 6 and fails too.
  if (matching && matched < kScript.size() && AsciiLower(c) == kScript[matched]) {
    ++matched;
  } else {
    matching = false;
  }
}

}  // namespace

const char* HtmlTokenizer::ScriptDoubleEscapeStart(const char* p, const char*) {
  const char c = *p;
  // The word ends here. "<script>" has matched all 6 letters and enters the double escape;
  // "<scrip>" has only 5 and stays in escaped text. Either way the character goes out as text,
  // since no tag is made here.
  if (kSpace[c] || c == '/' || c == '>') {
    const bool script = doubleMatching_ && doubleMatched_ == kScript.size();
    state_ = script ? State::kScriptDoubleEscaped : State::kScriptEscaped;
    Text(p, p + 1);
    return p + 1;
  }
  if (IsAsciiLetter(c)) {
    MatchScriptLetter(c, doubleMatched_, doubleMatching_);
    Text(p, p + 1);
    return p + 1;
  }
  state_ = State::kScriptEscaped;
  return p;
}

const char* HtmlTokenizer::ScriptDoubleEscaped(const char* p, const char* end) {
  const char* stop = TextUntil(p, end, kScriptEscapedStop);
  if (stop == end) return end;
  switch (*stop) {
    case '-':
      Text("-");
      state_ = State::kScriptDoubleEscapedDash;
      break;
    case '<':
      // Unlike in ScriptEscaped, the "<" goes out at once: no end tag can begin inside the double
      // escape, so "</script>" is text here.
      Text("<");
      state_ = State::kScriptDoubleEscapedLessThan;
      break;
    default: Text(kReplacementUtf8); break;
  }
  return stop + 1;
}

const char* HtmlTokenizer::ScriptDoubleEscapedDash(const char* p, const char*) {
  if (*p == '-') {
    Text("-");
    state_ = State::kScriptDoubleEscapedDashDash;
    return p + 1;
  }
  state_ = State::kScriptDoubleEscaped;
  return p;
}

const char* HtmlTokenizer::ScriptDoubleEscapedDashDash(const char* p, const char*) {
  switch (*p) {
    case '-': Text("-"); return p + 1;
    // "-->" leaves both levels of escape together, back to plain script data.
    case '>':
      Text(">");
      state_ = State::kScriptData;
      return p + 1;
    default: state_ = State::kScriptDoubleEscaped; return p;
  }
}

const char* HtmlTokenizer::ScriptDoubleEscapedLessThan(const char* p, const char*) {
  if (*p == '/') {
    Text("/");
    doubleMatched_ = 0;
    doubleMatching_ = true;
    state_ = State::kScriptDoubleEscapeEnd;
    return p + 1;
  }
  state_ = State::kScriptDoubleEscaped;
  return p;
}

// Mirrors ScriptDoubleEscapeStart: a whole "</script" and its delimiter lead back one level, to
// escaped text, and all of it is output as text. A second "</script>" is then read through
// ScriptEscapedLessThan and can end the element.
const char* HtmlTokenizer::ScriptDoubleEscapeEnd(const char* p, const char*) {
  const char c = *p;
  if (kSpace[c] || c == '/' || c == '>') {
    const bool script = doubleMatching_ && doubleMatched_ == kScript.size();
    state_ = script ? State::kScriptEscaped : State::kScriptDoubleEscaped;
    Text(p, p + 1);
    return p + 1;
  }
  if (IsAsciiLetter(c)) {
    MatchScriptLetter(c, doubleMatched_, doubleMatching_);
    Text(p, p + 1);
    return p + 1;
  }
  state_ = State::kScriptDoubleEscaped;
  return p;
}

}  // namespace linkhaul
