#pragma once
// Internet Download Manager's link-transmitter interfaces, declared from the
// vendor's published interface description: two plain (not IDispatch)
// interfaces, the second extending the first.
#include <windows.h>
#include <oleauto.h>

namespace linkhaul {

// {4BD46AAE-C51F-4BF7-8BC0-2E86E33D1873}
struct ICIDMLinkTransmitter : public IUnknown {
  // lFlags: 1 asks no questions, 2 queues the download without starting it.
  virtual HRESULT STDMETHODCALLTYPE SendLinkToIDM(BSTR bstrUrl, BSTR bstrReferer, BSTR bstrCookies, BSTR bstrData,
                                                  BSTR bstrUser, BSTR bstrPassword, BSTR bstrLocalPath,
                                                  BSTR bstrLocalFileName, long lFlags) = 0;
};

// {94D09862-1875-4FC9-B434-91CF25C840A1}
struct ICIDMLinkTransmitter2 : public ICIDMLinkTransmitter {
  // As SendLinkToIDM; the two reserved values are VT_EMPTY.
  virtual HRESULT STDMETHODCALLTYPE SendLinkToIDM2(BSTR bstrUrl, BSTR bstrReferer, BSTR bstrCookies, BSTR bstrData,
                                                   BSTR bstrUser, BSTR bstrPassword, BSTR bstrLocalPath,
                                                   BSTR bstrLocalFileName, long lFlags, VARIANT reserved1,
                                                   VARIANT reserved2) = 0;
  // pLinksArray: VT_ARRAY|VT_BSTR over a two-dimensional array, lower bounds
  // 0: dimension 1 the links, dimension 2 four values per link (address,
  // cookies, description, user agent). bstrLocation is the referrer.
  virtual HRESULT STDMETHODCALLTYPE SendLinksArray(BSTR bstrLocation, VARIANT* pLinksArray) = 0;
};

// The number of values per link in SendLinksArray's array.
constexpr long kTransmittedValues = 4;

}  // namespace linkhaul
