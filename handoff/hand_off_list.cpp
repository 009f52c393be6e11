#include <string>
#include <vector>

#include "handoff/current_managers.h"
#include "handoff/hand_off.h"
#include "handoff/url_list.h"
#include "platform/file_calls.h"

namespace linkhaul {
namespace {

CallArg Text(std::string_view text) { return StringArg{std::string(text)}; }

// Managers that take the list whole, as the automation array of the session.
void WholeList(HandOffContext& context, const ComponentClass& componentClass, int method, const CallArg& listArg,
               const LinkList& list) {
  const ComponentObject object = context.Objects.Get(componentClass);
  ComponentSession& session = context.Objects.Session();
  session.SetList(list.EntryViews());
  session.Call(object, method, {listArg});
}

// One object: the referrer once, then each link's two values and an add.
void FreeDownloadManager(HandOffContext& context, const LinkList& list) {
  const ComponentObject receiver = context.Objects.Get(kFdmListClass);
  ComponentSession& session = context.Objects.Session();
  session.Call(receiver, fdm_list::kSetReferrer, {Text(list.Referrer())});
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    session.Call(receiver, fdm_list::kSetUrl, {Text(list.Url(k))});
    session.Call(receiver, fdm_list::kSetText, {Text(list.Text(k))});
    session.Call(receiver, fdm_list::kAddLink, {});
  }
  session.Call(receiver, fdm_list::kShowList, {});
}

// A holds one link at a time; B takes the values from A during its call.
void ReGet(HandOffContext& context, const LinkList& list) {
  const ComponentObject a = context.Objects.Get(kReGetAClass);
  ComponentSession& session = context.Objects.Session();
  session.Call(a, reget_a::kSetReferrer, {Text(list.Referrer())});
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    session.Call(a, reget_a::kSetUrl, {Text(list.Url(k))});
    session.Call(a, reget_a::kSetText, {Text(list.Text(k))});
    session.Call(context.Objects.Get(kReGetBClass), reget_b::kAddFrom, {ObjectArg{a}});
  }
  session.Call(context.Objects.Get(kReGetBClass), reget_b::kCommit, {});
}

void MassDownloader(HandOffContext& context, const LinkList& list) {
  const ComponentObject object = context.Objects.Get(kMassDownloaderClass);
  ComponentSession& session = context.Objects.Session();
  session.Call(object, mass_downloader::kMark, {Text("Begin."), Text("Begin.")});
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    session.Call(object, mass_downloader::kAddLink, {Text(list.Url(k)), Text(list.Text(k)), Text(list.Referrer())});
  }
  session.Call(object, mass_downloader::kMark, {Text("End."), Text("End.")});
}

// Two arrays of n strings: the URLs and the texts, position k-1 for link k.
void NetTransport(HandOffContext& context, const LinkList& list) {
  VariantArrayArg urls;
  VariantArrayArg texts;
  urls.Items.reserve(list.LinkCount());
  texts.Items.reserve(list.LinkCount());
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    urls.Items.emplace_back(list.Url(k));
    texts.Items.emplace_back(list.Text(k));
  }
  const ComponentObject object = context.Objects.Get(kNetTransportClass);
  context.Objects.Session().Call(object, net_transport::kAddList,
                                 {Text(list.Referrer()), std::move(urls), std::move(texts)});
}

// The list file first: when it cannot be written GetRight is not started.
// It is written by its full path, so that a message about it says where it
// was looked for; GetRight is given the plain name in the same folder.
void GetRight(HandOffContext& context, const LinkList& list) {
  const std::string fileName(kGetRightListFile);
  WriteUrlList(AbsolutePath(fileName), list);
  context.Services.StartProgram(context.Config.PathGetRight + " " + fileName);
}

OutgoingLinks Listed(const LinkList& list) {
  OutgoingLinks links{list.Referrer(), {}, {}};
  links.Urls.reserve(list.LinkCount());
  links.Texts.reserve(list.LinkCount());
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    links.Urls.push_back(list.Url(k));
    links.Texts.push_back(list.Text(k));
  }
  return links;
}

}  // namespace

void HandOffListTo(Manager manager, const LinkList& list, HandOffContext& context) {
  switch (manager) {
    case Manager::FlashGet:
      return WholeList(context, kFlashGetClass, flashget::kAddList, ListByRefArg{}, list);
    case Manager::FreeDownloadManager:
      return FreeDownloadManager(context, list);
    case Manager::ReGet:
      return ReGet(context, list);
    case Manager::NetAnts:
      return WholeList(context, kNetAntsClass, netants::kAddList, ListByRefArg{}, list);
    case Manager::WellGet:
      return WholeList(context, kWellGetClass, wellget::kAddList, ListByValueArg{}, list);
    case Manager::HiDownload:
      return WholeList(context, kHiDownloadClass, hidownload::kAddList, ListByValueArg{}, list);
    case Manager::MassDownloader:
      return MassDownloader(context, list);
    case Manager::NetTransport:
      return NetTransport(context, list);
    case Manager::GetRight:
      return GetRight(context, list);
    case Manager::Aria2:
    case Manager::Motrix:
      return HandOffToRpc(RpcEndpointOf(manager, context.Config), Listed(list), context);
    case Manager::InternetDownloadManager:
      return HandOffListToIdm(Listed(list), context);
    case Manager::JDownloader:
      return HandOffToJDownloader(Listed(list), context);
    case Manager::Clipboard:
      return CopyLinksToClipboard(Listed(list), context);
  }
}

}  // namespace linkhaul
