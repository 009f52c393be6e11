#include <windows.h>
#include <oleauto.h>

#include <string>

#include "base/error.h"
#include "platform/link_transmitter.h"
#include "platform/win32/com_values.h"
#include "platform/win32/link_transmitter_interface.h"
#include "platform/win32/status_text.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

constexpr const char* kManager = "Internet Download Manager";

GUID GuidOf(const char* text) {
  GUID guid{};
  IIDFromString(Widen(std::string("{") + text + "}").c_str(), &guid);
  return guid;
}

// The transmitter object, released at the end.
class Transmitter {
 public:
  Transmitter() {
    void* pointer = nullptr;
    // A local server only: the manager's own process does the work, and a
    // 32-bit and a 64-bit program reach it alike.
    const HRESULT status = CoCreateInstance(GuidOf(kLinkTransmitterClassId), nullptr, CLSCTX_LOCAL_SERVER,
                                            GuidOf(kLinkTransmitter2InterfaceId), &pointer);
    if (FAILED(status) || !pointer) {
      const std::string where = std::string(" (class {") + kLinkTransmitterClassId + "}, status " +
                                StatusText(FAILED(status) ? status : E_POINTER) + ")";
      throw Error(std::string(kManager) +
                  (status == REGDB_E_CLASSNOTREG ? " is not installed" : " could not be reached") + where);
    }
    object_ = static_cast<ICIDMLinkTransmitter2*>(pointer);
  }
  Transmitter(const Transmitter&) = delete;
  Transmitter& operator=(const Transmitter&) = delete;
  ~Transmitter() { object_->Release(); }

  ICIDMLinkTransmitter2* operator->() const { return object_; }

 private:
  ICIDMLinkTransmitter2* object_ = nullptr;
};

void Check(HRESULT status, const char* method) {
  if (FAILED(status)) throw Error(std::string(kManager) + ": " + method + " failed with status " + StatusText(status));
}

}  // namespace

void TransmitLinks(const std::string& referrer, const std::vector<TransmittedLink>& links) {
  const ComApartment apartment;
  BstrTable table(links.size(), kTransmittedValues);
  for (std::size_t row = 0; row < links.size(); ++row) {
    const TransmittedLink& link = links[row];
    table.Put(row, 0, link.Url);
    table.Put(row, 1, link.Cookies);
    table.Put(row, 2, link.Description);
    table.Put(row, 3, link.UserAgent);
  }
  VARIANT array;
  VariantInit(&array);
  array.vt = VT_ARRAY | VT_BSTR;
  array.parray = table.Get();  // lent: the table keeps it
  const Transmitter transmitter;
  const Bstr location(referrer);
  Check(transmitter->SendLinksArray(location.Get(), &array), "SendLinksArray");
}

void TransmitLink(const std::string& url, const std::string& referrer) {
  const ComApartment apartment;
  const Transmitter transmitter;
  const Bstr address(url);
  const Bstr page(referrer);
  const Bstr none("");
  VARIANT reserved;
  VariantInit(&reserved);
  Check(transmitter->SendLinkToIDM2(address.Get(), page.Get(), none.Get(), none.Get(), none.Get(), none.Get(),
                                    none.Get(), none.Get(), 0, reserved, reserved),
        "SendLinkToIDM2");
}

}  // namespace linkhaul
