#include "extract_pages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "encoding/text_encoder.h"

namespace linkhaul::bench {
namespace {

const char* const kHead =
    "<!DOCTYPE html>\r\n<html><head><title>Downloads</title>\r\n"
    "<meta charset=\"windows-1252\"><link rel=stylesheet href=\"/css/site.css\" />\r\n"
    "</head>\r\n<body>\r\n";

// The remainder of n by 7 picks the form, and remainder 6 is the line without an anchor. For n = 9
// the remainder is 2, which gives the unquoted address /abs/9.tar.gz. A change to an address here
// needs the same change in DenseHref.
std::string DenseLine(std::uint32_t n) {
  const std::string id = std::to_string(n);
  switch (n % 7) {
    case 0:
      return "<p>Release " + id + ": <a href=\"files/pkg-" + id + ".zip\">Package " + id + "</a></p>\r\n";
    case 1:
      return "<li><A HREF='../mirror/" + id + ".rar'>Mirror</A> <span class=size>12 MB</span></li>\r\n";
    case 2:
      return "<td><a href=/abs/" + id + ".tar.gz class=dl>Tarball " + id + "</a></td>\r\n";
    case 3:
      return "<a href=\"javascript:open('popup/" + id + ".exe')\"><img src=\"i/" + id + ".png\"></a>\r\n";
    case 4:
      return "<div class=\"row\"><a href=\"http://cdn.example.org/" + id +
             "/file.iso\" title=\"ISO image\"><b>ISO</b> image</a></div>\r\n";
    case 5:
      return "<a href=\"dl.php?id=" + id + "&amp;mirror=2\">Download &amp; go</a><br>\r\n";
    default:
      return "<p>Plain text with <b>bold</b>, <i>italic</i> and <abbr title=\"t\">abbr</abbr>.</p>\r\n";
  }
}

// The address of DenseLine(n)'s anchor as the extraction reads it: script
// call unwrapped, character references decoded; empty for the line without.
std::string DenseHref(std::uint32_t n) {
  const std::string id = std::to_string(n);
  switch (n % 7) {
    case 0: return "files/pkg-" + id + ".zip";
    case 1: return "../mirror/" + id + ".rar";
    case 2: return "/abs/" + id + ".tar.gz";
    case 3: return "popup/" + id + ".exe";
    case 4: return "http://cdn.example.org/" + id + "/file.iso";
    case 5: return "dl.php?id=" + id + "&mirror=2";
    // DenseHrefs takes the empty string to mean "no anchor" and skips it.
    default: return {};
  }
}

// The dense page's lines with every "</a>" taken out.
std::string UnclosedLine(std::uint32_t n) {
  std::string line = DenseLine(n);
  // After an erase the search goes on from the same position, since the rest of the line has moved
  // up to it. find() heeds case, so the upper-case form from case 1 of DenseLine needs a loop of
  // its own.
  for (std::size_t at = line.find("</a>"); at != std::string::npos; at = line.find("</a>", at)) line.erase(at, 4);
  for (std::size_t at = line.find("</A>"); at != std::string::npos; at = line.find("</A>", at)) line.erase(at, 4);
  return line;
}

// A page of running text, three sentences in turn, with an anchor on every
// fourth line whose address and text are not ASCII either.
struct RunningText {
  const char* title;
  const char* sentences[3];
  const char* file;      // the linked file's name, before its number
  const char* linkText;  // the anchor's text, before the number
  const char* linkTail;  // and after it
};

// The u8 literals initialise plain char pointers, which C++ allows only while char8_t is not a
// type of its own, that is, before C++20 or with it switched off.
const RunningText kEuropeanAndJapanese = {
    "Texte",
    {u8"Größe und Maße der Dateien: Überblick über Änderungen – „Qualität“ für alle.",
     u8"Русский текст: скачать файлы и документы бесплатно, без регистрации.",
     u8"日本語のテキストとダウンロードのページです。最新版を無料でお届けします。"},
    u8"Müller-",
    u8"Größe ",
    u8" — 説明書"};

// Scripts whose characters begin with E0 (Devanagari, Thai), ED (the later
// Hangul syllables) and F0 (emoji): leads that narrow the byte after them.
const RunningText kOtherScripts = {
    "Text",
    {u8"हिन्दी पाठ: फ़ाइलें और दस्तावेज़ मुफ़्त डाउनलोड करें, बिना पंजीकरण के।",
     u8"ภาษาไทย: ดาวน์โหลดไฟล์และเอกสารได้ฟรี ไม่ต้องลงทะเบียน",
     u8"한국어 텍스트: 파일과 문서를 무료로 받으세요 🙂 최신판 혜택"},
    u8"파일-",
    u8"📄 파일 ",
    u8" — 텍스트"};

std::string RunningTextLine(const RunningText& text, std::uint32_t n) {
  if (n % 4 == 2) {
    const std::string id = std::to_string(n);
    return std::string("<li><a href=\"files/") + text.file + id + ".pdf\">" + text.linkText + id + text.linkTail +
           "</a></li>\r\n";
  }
  // Remainder 2 went to the anchor above, so remainders 0, 1 and 3 map to sentences 0, 1 and 2.
  // For n = 7 the remainder is 3 and sentence 2 is taken; used directly, 3 would index past the
  // array.
  return std::string("<p>") + text.sentences[n % 4 == 3 ? 2 : n % 4] + "</p>\r\n";
}

// Japanese phrases in their Shift_JIS bytes.
const char* const kShiftJisSentence =
    "\x93\xFA\x96{\x8C\xEA\x82\xCC\x83\x65\x83L\x83X\x83g\x82\xC6\x83_\x83\x45\x83\x93\x83\x8D\x81[\x83h"
    "\x82\xCC\x83y\x81[\x83W\x82\xC5\x82\xB7\x81\x42";  // 日本語のテキストとダウンロードのページです。
const char* const kShiftJisKatakana =
    "\x8D\xC5\x90V\x94\xC5\x82\xCC\x83\x5C\x83t\x83g\x83\x45\x83\x46\x83\x41\x82\xF0\x96\xB3\x97\xBF\x82\xC5"
    "\x82\xA8\x93\xCD\x82\xAF\x82\xB5\x82\xDC\x82\xB7\x81i\xB6\xC0\xB6\xC5\x81j\x81\x42";  // 最新版の…（ｶﾀｶﾅ）。
// A hex escape takes in every hex digit after it, so a second byte that is the letter E must be
// written \x45; letters beyond F, and signs such as [ or _, can stand as they are.
const char* const kShiftJisDownload = "\x83_\x83\x45\x83\x93\x83\x8D\x81[\x83h";  // ダウンロード
const char* const kShiftJisFile = "\x83t\x83@\x83\x43\x83\x8B";                   // ファイル

std::string ShiftJisLine(std::uint32_t n) {
  const std::string id = std::to_string(n);
  switch (n % 3) {
    case 0:
      return std::string("<p>") + kShiftJisSentence + kShiftJisSentence + "</p>\r\n";
    case 1:
      return "<li><a href=\"files/" + id + ".zip\">" + kShiftJisDownload + " " + id + "</a> " + kShiftJisFile +
             "</li>\r\n";
    default:
      return std::string("<p>") + kShiftJisKatakana + "</p>\r\n";
  }
}

// The phrases of a page in another language, in UTF-8: two sentences, the
// text of an anchor and a word after it.
struct Phrases {
  const char* sentence;
  const char* other;
  const char* download;
  const char* file;
};

Phrases PhrasesFor(Encoding encoding) {
  switch (encoding) {
    case Encoding::kGbk:
    case Encoding::kGb18030:
      // The emoji takes gb18030's four-byte form.
      return {u8"这是中文文本和下载页面，内容每天更新。", u8"最新版本的软件免费提供给您（全角标点）😀。", u8"下载",
              u8"文件"};
    case Encoding::kBig5:
      return {u8"這是中文文字與下載頁面，內容每天更新。", u8"最新版本的軟體免費提供給您（全形標點）。", u8"下載",
              u8"檔案"};
    case Encoding::kEucKr:
      return {u8"한국어 텍스트와 다운로드 페이지입니다.", u8"최신 버전의 소프트웨어를 무료로 제공합니다(전각).",
              u8"다운로드", u8"파일"};
    // Serves EUC-JP and ISO-2022-JP, and any encoding without a case of its own: one for another
    // script needs a case added above.
    default:
      return {u8"日本語のテキストとダウンロードのページです。", u8"最新版のソフトウェアを無料でお届けします（ｶﾀｶﾅ）。",
              u8"ダウンロード", u8"ファイル"};
  }
}

// The lines of ShiftJisLine's three kinds, in the encoding's bytes.
class EncodedLines {
 public:
  // Encodes the phrases once, so that making a line merely joins strings.
  explicit EncodedLines(Encoding encoding) {
    const TextEncoder encoder(encoding);
    const Phrases phrases = PhrasesFor(encoding);
    // The markup is joined on as plain ASCII, outside the encoder. This relies on each encoded
    // piece ending in the ASCII state, which matters for ISO-2022-JP, where escape sequences
    // switch character sets.
    sentences_ = "<p>" + encoder.Encode(std::string(phrases.sentence) + phrases.sentence) + "</p>\r\n";
    other_ = "<p>" + encoder.Encode(phrases.other) + "</p>\r\n";
    download_ = encoder.Encode(phrases.download);
    file_ = encoder.Encode(phrases.file);
  }

  std::string operator()(std::uint32_t n) const {
    const std::string id = std::to_string(n);
    switch (n % 3) {
      case 0:
        return sentences_;
      case 1:
        return "<li><a href=\"files/" + id + ".zip\">" + download_ + " " + id + "</a> " + file_ + "</li>\r\n";
      default:
        return other_;
    }
  }

 private:
  std::string sentences_;
  std::string other_;
  std::string download_;
  std::string file_;
};

void WritePage(const std::string& path, std::size_t bytes, const std::string& top,
               const std::function<std::string(std::uint32_t)>& line) {
  // Binary mode keeps the bytes as the line functions made them, with no translation of line ends.
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::perror(path.c_str());
    std::exit(2);
  }
  std::size_t written = std::fwrite(top.data(), 1, top.size(), out);
  // Lines are written whole, so the page ends at or somewhat past the wanted size, and the closing
  // tags come on top. A size no larger than the top gives no lines. The line function must not
  // return empty text, or the count would never advance.
  for (std::uint32_t n = 0; written < bytes; ++n) {
    const std::string text = line(n);
    written += std::fwrite(text.data(), 1, text.size(), out);
  }
  std::fputs("</body></html>\r\n", out);
  // Buffered bytes may reach the disk only here, so a failed write can first show at closing.
  if (std::fclose(out) != 0) std::exit(2);
}

void WriteRunningTextPage(const std::string& path, std::size_t bytes, const RunningText& text) {
  WritePage(path, bytes,
            std::string("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>") + text.title +
                "</title></head>\r\n<body>\r\n",
            [&text](std::uint32_t n) { return RunningTextLine(text, n); });
}

}  // namespace

void WriteDensePage(const std::string& path, std::size_t bytes) { WritePage(path, bytes, kHead, DenseLine); }

std::vector<std::string> DenseHrefs(std::size_t bytes) {
  std::vector<std::string> hrefs;
  // Must count as WritePage does: start from the length of the top, add each line's size, anchor
  // or not, and stop on the same condition. With a size one byte above kHead's length both loops
  // run once, and the list holds files/pkg-0.zip alone.
  std::size_t written = std::char_traits<char>::length(kHead);
  for (std::uint32_t n = 0; written < bytes; ++n) {
    written += DenseLine(n).size();
    std::string href = DenseHref(n);
    if (!href.empty()) hrefs.push_back(std::move(href));
  }
  return hrefs;
}

// Its top is longer and its lines shorter than the dense page's, so DenseHrefs for the same size
// does not describe this page.
void WriteUnclosedPage(const std::string& path, std::size_t bytes) {
  WritePage(path, bytes, std::string(kHead) + "<aside class=\"news\"><p>News</p>\r\n", UnclosedLine);
}

void WriteUtf8TextPage(const std::string& path, std::size_t bytes) {
  WriteRunningTextPage(path, bytes, kEuropeanAndJapanese);
}

void WriteUtf8OtherScriptsPage(const std::string& path, std::size_t bytes) {
  WriteRunningTextPage(path, bytes, kOtherScripts);
}

void WriteShiftJisPage(const std::string& path, std::size_t bytes) {
  WritePage(
      path, bytes,
      "<!DOCTYPE html>\r\n<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
      "</head>\r\n<body>\r\n",
      ShiftJisLine);
}

// The declared name and the encoded lines come from the same value, so they agree. The top itself
// is written in ASCII, so the encoding must be one that keeps ASCII bytes unchanged.
void WriteEncodedPage(const std::string& path, std::size_t bytes, Encoding encoding) {
  WritePage(path, bytes,
            "<!DOCTYPE html>\r\n<html><head><meta charset=\"" + std::string(EncodingName(encoding)) +
                "\">\r\n</head>\r\n<body>\r\n",
            EncodedLines(encoding));
}

}  // namespace linkhaul::bench
