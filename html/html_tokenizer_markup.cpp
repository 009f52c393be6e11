// The HTML tokenizer: comments, DOCTYPEs and CDATA sections.
#include "html/html_tokenizer.h"
#include "html/html_tokenizer_internal.h"

namespace linkhaul {

using namespace tokenizer_bytes;

// ---- Comments, DOCTYPEs, CDATA ----

const char* HtmlTokenizer::MarkupDeclarationOpen(const char* p, const char*) {
  const char c = *p;
  if (declarationMatched_ == 0) {
    if (c == '-') {
      declaration_ = "--";
    } else if (AsciiLower(c) == 'd') {
      declaration_ = "doctype";
    } else if (c == '[' && foreign_) {
      declaration_ = "[CDATA[";
    } else {
      state_ = State::kBogusComment;
      return p;
    }
  }
  // "DOCTYPE" in any letter case, "[CDATA[" exactly.
  const char expected = declaration_[declarationMatched_];
  const bool matches = declaration_[0] == 'd' ? AsciiLower(c) == expected : c == expected;
  if (!matches) {
    // What matched holds no ">", so the bogus comment may start here.
    state_ = State::kBogusComment;
    return p;
  }
  if (++declarationMatched_ < declaration_.size()) return p + 1;
  switch (declaration_[0]) {
    case '-': state_ = State::kCommentStart; break;
    case 'd':
      doctypeNameLength_ = 0;
      state_ = State::kDoctypeBeforeName;
      break;
    default: state_ = State::kCdata; break;
  }
  return p + 1;
}

const char* HtmlTokenizer::BogusComment(const char* p, const char* end) {
  const char* gt = Find(p, end, '>');
  if (gt == end) return end;
  state_ = State::kData;
  return gt + 1;
}

// The comment states keep nothing: only where the comment ends matters. The
// standard's "less-than sign" states inside a comment only report nesting
// errors and never change that, so they are left out.
const char* HtmlTokenizer::CommentStart(const char* p, const char*) {
  switch (*p) {
    case '-': state_ = State::kCommentStartDash; return p + 1;
    case '>': state_ = State::kData; return p + 1;  // "<!-->"
    default: state_ = State::kComment; return p;
  }
}

const char* HtmlTokenizer::CommentStartDash(const char* p, const char*) {
  switch (*p) {
    case '-': state_ = State::kCommentEnd; return p + 1;
    case '>': state_ = State::kData; return p + 1;  // "<!--->"
    default: state_ = State::kComment; return p;
  }
}

const char* HtmlTokenizer::Comment(const char* p, const char* end) {
  const char* dash = Find(p, end, '-');
  if (dash == end) return end;
  state_ = State::kCommentEndDash;
  return dash + 1;
}

const char* HtmlTokenizer::CommentEndDash(const char* p, const char*) {
  if (*p == '-') {
    state_ = State::kCommentEnd;
    return p + 1;
  }
  state_ = State::kComment;
  return p;
}

const char* HtmlTokenizer::CommentEnd(const char* p, const char*) {
  switch (*p) {
    case '>': state_ = State::kData; return p + 1;
    case '!': state_ = State::kCommentEndBang; return p + 1;
    case '-': return p + 1;
    default: state_ = State::kComment; return p;
  }
}

const char* HtmlTokenizer::CommentEndBang(const char* p, const char*) {
  switch (*p) {
    case '-': state_ = State::kCommentEndDash; return p + 1;
    case '>': state_ = State::kData; return p + 1;  // "--!>"
    default: state_ = State::kComment; return p;
  }
}

// Every DOCTYPE state ends the DOCTYPE at the next ">", even inside a quoted
// identifier; only the name is kept, for the tree builder's quirks check.
const char* HtmlTokenizer::DoctypeBeforeName(const char* p, const char* end) {
  while (p < end && kSpace[*p]) ++p;
  if (p == end) return end;
  state_ = State::kDoctypeName;
  return p;
}

const char* HtmlTokenizer::DoctypeName(const char* p, const char* end) {
  while (p < end && !kSpace[*p] && *p != '>') {
    if (doctypeNameLength_ < sizeof doctypeName_) doctypeName_[doctypeNameLength_] = AsciiLower(*p);
    ++doctypeNameLength_;
    ++p;
  }
  if (p == end) return end;
  handler_.OnDoctype(std::string_view(doctypeName_, std::min(doctypeNameLength_, sizeof doctypeName_)));
  state_ = State::kDoctypeRest;
  return p;
}

const char* HtmlTokenizer::DoctypeRest(const char* p, const char* end) { return BogusComment(p, end); }

const char* HtmlTokenizer::Cdata(const char* p, const char* end) {
  const char* stop = TextUntil(p, end, kCdataStop);
  if (stop == end) return end;
  if (*stop == '\0') {
    Text(stop, stop + 1);  // on its own, for the tree builder
  } else {
    state_ = State::kCdataBracket;
  }
  return stop + 1;
}

const char* HtmlTokenizer::CdataBracket(const char* p, const char*) {
  if (*p == ']') {
    state_ = State::kCdataEnd;
    return p + 1;
  }
  Text("]");
  state_ = State::kCdata;
  return p;
}

const char* HtmlTokenizer::CdataEnd(const char* p, const char*) {
  switch (*p) {
    case ']': Text("]"); return p + 1;
    case '>': state_ = State::kData; return p + 1;
    default:
      Text("]]");
      state_ = State::kCdata;
      return p;
  }
}

}  // namespace linkhaul
