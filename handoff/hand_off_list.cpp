#include <string>
#include <vector>

#include "handoff/hand_off.h"
#include "handoff/url_list.h"

namespace linkhaul {
namespace {

CallArg Text(const std::string& text) { return StringArg{text}; }

// Managers that take the list whole, as the automation array of the session.
void WholeList(HandOffContext& context, const ComponentClass& componentClass, int method, const CallArg& listArg,
               const LinkList& list) {
  const ComponentObject object = context.Objects.Get(componentClass);
  ComponentSession& session = context.Objects.Session();
  session.SetList(list.Entries());
  session.Call(object, method, {listArg});
}

// One object: the referrer once, then each link's two values and a commit.
void FreeDownloadManager(HandOffContext& context, const std::string& referrer, const LinkList& list) {
  const ComponentObject receiver = context.Objects.Get(kFdmListClass);
  ComponentSession& session = context.Objects.Session();
  session.Call(receiver, 6, {Text(referrer)});
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    session.Call(receiver, 2, {Text(list.Url(k))});
    session.Call(receiver, 4, {Text(list.Text(k))});
    session.Call(receiver, 7, {});
  }
  session.Call(receiver, 8, {});
}

// A holds one link at a time; B takes the values from A during its method 1.
void ReGet(HandOffContext& context, const std::string& referrer, const LinkList& list) {
  const ComponentObject a = context.Objects.Get(kReGetAClass);
  ComponentSession& session = context.Objects.Session();
  session.Call(a, 4, {Text(referrer)});
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    session.Call(a, 2, {Text(list.Url(k))});
    session.Call(a, 10, {Text(list.Text(k))});
    session.Call(context.Objects.Get(kReGetBClass), 1, {ObjectArg{a}});
  }
  session.Call(context.Objects.Get(kReGetBClass), 2, {});
}

void MassDownloader(HandOffContext& context, const std::string& referrer, const LinkList& list) {
  const ComponentObject object = context.Objects.Get(kMassDownloaderClass);
  ComponentSession& session = context.Objects.Session();
  session.Call(object, 2, {Text("Begin."), Text("Begin.")});
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    session.Call(object, 1, {Text(list.Url(k)), Text(list.Text(k)), Text(referrer)});
  }
  session.Call(object, 2, {Text("End."), Text("End.")});
}

// Two arrays of n strings: the URLs and the texts, position k-1 for link k.
void NetTransport(HandOffContext& context, const std::string& referrer, const LinkList& list) {
  VariantArrayArg urls;
  VariantArrayArg texts;
  urls.Items.reserve(list.LinkCount());
  texts.Items.reserve(list.LinkCount());
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
    urls.Items.push_back(list.Url(k));
    texts.Items.push_back(list.Text(k));
  }
  const ComponentObject object = context.Objects.Get(kNetTransportClass);
  context.Objects.Session().Call(object, 2, {Text(referrer), std::move(urls), std::move(texts)});
}

// The list file first: when it cannot be written GetRight is not started.
void GetRight(HandOffContext& context, const LinkList& list) {
  const std::string fileName(kGetRightListFile);
  WriteUrlList(fileName, list);
  context.Services.StartProgram(context.Config.PathGetRight + " " + fileName);
}

}  // namespace

void HandOffList(Manager manager, const std::string& referrer, const LinkList& list, HandOffContext& context) {
  switch (manager) {
    case Manager::FlashGet:
      return WholeList(context, kFlashGetClass, 4, ListByRefArg{}, list);
    case Manager::FreeDownloadManager:
      return FreeDownloadManager(context, referrer, list);
    case Manager::ReGet:
      return ReGet(context, referrer, list);
    case Manager::NetAnts:
      return WholeList(context, kNetAntsClass, 2, ListByRefArg{}, list);
    case Manager::WellGet:
      return WholeList(context, kWellGetClass, 2, ListByValueArg{}, list);
    case Manager::HiDownload:
      return WholeList(context, kHiDownloadClass, 2, ListByValueArg{}, list);
    case Manager::MassDownloader:
      return MassDownloader(context, referrer, list);
    case Manager::NetTransport:
      return NetTransport(context, referrer, list);
    case Manager::GetRight:
      return GetRight(context, list);
  }
}

}  // namespace linkhaul
