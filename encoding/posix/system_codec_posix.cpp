/*
 * Converts between a legacy encoding and UTF-8 through iconv. Construction maps the encoding to an
 * iconv name and opens the decoder at once, while the converter for the other direction waits for
 * the first Encode and is then kept. Decode and Encode both run through Converter::Convert, which
 * appends a complete result or leaves the output as it was. An encoding without a name here, or
 * with one iconv does not know, raises no error: Available, Decode and Encode just return false.
 */
#include <iconv.h>

#include "encoding/system_codec.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

// iconv's names for the tables browsers use. Shift_JIS and EUC-KR are the
// Windows forms (with the NEC and IBM rows, and the Unified Hangul Code);
// Big5 is the Hong Kong form browsers read.
const char* IconvName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kIbm866:
      return "IBM866";
    case Encoding::kIso8859_2:
      return "ISO-8859-2";
    case Encoding::kIso8859_3:
      return "ISO-8859-3";
    case Encoding::kIso8859_4:
      return "ISO-8859-4";
    case Encoding::kIso8859_5:
      return "ISO-8859-5";
    case Encoding::kIso8859_6:
      return "ISO-8859-6";
    case Encoding::kIso8859_7:
      return "ISO-8859-7";
    case Encoding::kIso8859_8:
    case Encoding::kIso8859_8I:
      return "ISO-8859-8";
    case Encoding::kIso8859_10:
      return "ISO-8859-10";
    case Encoding::kIso8859_13:
      return "ISO-8859-13";
    case Encoding::kIso8859_14:
      return "ISO-8859-14";
    case Encoding::kIso8859_15:
      return "ISO-8859-15";
    case Encoding::kIso8859_16:
      return "ISO-8859-16";
    case Encoding::kKoi8R:
      return "KOI8-R";
    case Encoding::kKoi8U:
      return "KOI8-U";
    case Encoding::kMacintosh:
      return "MACINTOSH";
    case Encoding::kWindows874:
      return "CP874";
    case Encoding::kWindows1250:
      return "CP1250";
    case Encoding::kWindows1251:
      return "CP1251";
    case Encoding::kWindows1252:
      return "CP1252";
    case Encoding::kWindows1253:
      return "CP1253";
    case Encoding::kWindows1254:
      return "CP1254";
    case Encoding::kWindows1255:
      return "CP1255";
    case Encoding::kWindows1256:
      return "CP1256";
    case Encoding::kWindows1257:
      return "CP1257";
    case Encoding::kWindows1258:
      return "CP1258";
    case Encoding::kXMacCyrillic:
      return "MAC-CYRILLIC";
    // GB18030 extends GBK, so one table serves both; encoding for kGbk can therefore yield
    // four-byte characters.
    case Encoding::kGbk:
    case Encoding::kGb18030:
      return "GB18030";
    case Encoding::kBig5:
      return "BIG5-HKSCS";
    case Encoding::kEucJp:
      return "EUC-JP";
    case Encoding::kShiftJis:
      return "CP932";
    case Encoding::kEucKr:
      return "CP949";
    default:
      return nullptr;
  }
}

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

struct SystemCodec::State {
  // One iconv conversion descriptor.
  class Converter {
   public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    // The handle has a single owner: a copy would close it a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
      if (handle_ != kNoConverter) iconv_close(handle_);
    }

    bool Open() const { return handle_ != kNoConverter; }

    // Appends the conversion of input to out; false, with out as it was,
    // when input holds something the target cannot take.
    bool Convert(std::string_view input, std::string& out) {
      const std::size_t before = out.size();
      // The descriptor is reused, and an earlier input that failed may have left state in it.
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // a known state
      char* in = const_cast<char*>(input.data());
      std::size_t inLeft = input.size();
      // Enough for every table here: no character grows beyond four times its bytes.
      out.resize(before + input.size() * 4 + 16);
      // Taken after the resize, which may move the buffer; the 16 spare bytes keep this index
      // valid for empty input.
      char* next = &out[before];
      std::size_t outLeft = out.size() - before;
      // Only -1 counts as failure, and input that ends inside a character gives it too. The second
      // call writes out what iconv still holds back, such as a letter waiting for a possible
      // combining mark, which would otherwise be missing from the end.
      const bool converted = iconv(handle_, &in, &inLeft, &next, &outLeft) != static_cast<std::size_t>(-1) &&
                             iconv(handle_, nullptr, nullptr, &next, &outLeft) != static_cast<std::size_t>(-1);
      // With before 10 and 3 input bytes, out grows to 38; if 5 bytes are written, outLeft is 23
      // and out is cut to 15. On failure the partial output goes as well.
      out.resize(converted ? out.size() - outLeft : before);
      return converted;
    }

   private:
    iconv_t handle_;
  };

  // A null name leaves decoder null, so iconv_open never sees it.
  explicit State(const char* iconvName)
      : name(iconvName), decoder(iconvName ? std::make_unique<Converter>("UTF-8", iconvName) : nullptr) {}
  const char* name;
  std::unique_ptr<Converter> decoder;
  std::unique_ptr<Converter> encoder;  // opened at first use
};

SystemCodec::SystemCodec(Encoding encoding) : state_(std::make_unique<State>(IconvName(encoding))) {}

SystemCodec::~SystemCodec() = default;

bool SystemCodec::Available() const { return state_->decoder && state_->decoder->Open(); }

bool SystemCodec::Decode(std::string_view bytes, std::string& out) {
  return Available() && state_->decoder->Convert(bytes, out);
}

bool SystemCodec::Encode(char32_t codePoint, std::string& out) {
  if (!Available()) return false;
  // Available has already ruled out a null name. An encoder that fails to open is kept, so later
  // calls return false without trying again.
  if (!state_->encoder) state_->encoder = std::make_unique<State::Converter>(state_->name, "UTF-8");
  if (!state_->encoder->Open()) return false;
  std::string utf8;
  AppendUtf8(utf8, codePoint);
  return state_->encoder->Convert(utf8, out);
}

}  // namespace linkhaul
