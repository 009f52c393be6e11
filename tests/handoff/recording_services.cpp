/*
 * Turns each request a capture makes into one line of text in a Recording that the test owns, and
 * throws Error where that Recording tells it to. A session keeps the labels of the objects it has
 * created, and the object it hands out is just an index into them, so later calls and object
 * arguments are written by looking the index up. The release lines come from the session's
 * destructor, so they appear once the capture lets go of its session, also when an error unwinds
 * it.
 */
#include "recording_services.h"

#include <map>
#include <utility>

#include "base/error.h"

namespace linkhaul::test {
namespace {

// Class and interface identifiers of every object a hand-off may create,
// written out here so that a wrong identifier in the code shows.
const std::map<std::pair<std::string, std::string>, std::string>& KnownClasses() {
  // Built on the first call and kept, so the two iterators that LabelOf compares, from separate
  // calls, belong to the same map.
  static const std::map<std::pair<std::string, std::string>, std::string> known{
      {{"FB5DA724-162B-11D3-8B9B-AA70B4B0B524", "FB5DA723-162B-11D3-8B9B-AA70B4B0B524"}, "FlashGet"},
      {{"83E6F60E-7147-4475-9DF6-5F1E237FE2CE", "42E8D680-A18B-4CAA-ACE0-18EA05E4A056"}, "FDM list"},
      {{"959BA0A4-0893-48B4-8B02-BA0DA0A401FE", "454A4044-16EC-4D64-9069-C5B8832B7B55"}, "FDM link"},
      {{"16664846-0E00-11D2-8059-000000000000", "16661830-0D01-11D2-8059-000000000000"}, "ReGet A"},
      {{"16664847-0E00-11D2-8059-000000000000", "16661840-0D01-11D2-8059-000000000000"}, "ReGet B"},
      {{"57E91B42-F40A-11D1-B792-444553540000", "57E91B45-F40A-11D1-B792-444553540000"}, "NetAnts"},
      {{"44874215-0336-4901-89A1-1604B8EE85D7", "E2A0F516-1948-4782-9C76-D3D4A8C06084"}, "WellGet"},
      {{"A1E420C3-F75F-11D2-B3B9-0040F67455FE", "A1E420C1-F75F-11D2-B3B9-0040F67455FE"}, "HiDownload"},
      {{"B4B3E991-B797-11D2-A832-006052058FA5", "B4B3E990-B797-11D2-A832-006052058FA5"}, "Mass Downloader"},
      {{"C56CB6B2-0D96-11D6-8C65-B2868B609932", "C56CB6B1-0D96-11D6-8C65-B2868B609932"}, "Net Transport"},
  };
  return known;
}

template <typename Text>
std::string Joined(const std::vector<Text>& items) {
  // An empty list gives "[]" and {"a", "b"} gives "[a|b]". Entries are not escaped.
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) text.append(i ? "|" : "").append(items[i]);
  return text + "]";
}

class RecordingSession final : public ComponentSession {
 public:
  explicit RecordingSession(Recording& recording) : recording_(recording) {}
  ~RecordingSession() override {
    for (auto label = labels_.rbegin(); label != labels_.rend(); ++label) recording_.Lines.push_back("release " + *label);
  }

  ComponentObject Create(const ComponentClass& componentClass) override {
    const std::string label = LabelOf(componentClass);
    // Checked before anything is recorded, so a missing class leaves neither a "new" nor a
    // "release" line.
    if (recording_.MissingLabels.count(label)) throw Error(componentClass.Manager + " is not installed");
    recording_.Lines.push_back("new " + label);
    labels_.push_back(label);
    // The first object gets index 0, the second 1. Labels are not removed while the session lives,
    // so an index stays valid.
    return ComponentObject{labels_.size() - 1};
  }

  void SetList(const std::vector<std::string_view>& entries) override {
    recording_.Lines.push_back("list " + Joined(entries));
    hasList_ = true;
  }

  void Call(ComponentObject object, int method, const std::vector<CallArg>& args) override {
    // at() throws std::out_of_range for an index this session has not given out.
    const std::string call = labels_.at(object.Index) + "." + std::to_string(method);
    std::string line = call + "(";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + Describe(args[i]);
    recording_.Lines.push_back(line + ")");
    // Thrown after the line is recorded, so the failing call still shows with its arguments. The
    // comparison leaves the arguments out: "FlashGet.4" fails that method whatever it is given.
    if (call == recording_.FailingCall) throw Error("call " + call + " failed");
  }

 private:
  std::string Describe(const CallArg& arg) const {
    if (const auto* text = std::get_if<StringArg>(&arg)) return "\"" + text->Text + "\"";
    // A list argument used before SetList gets its own wording, so a wrong order of calls shows as
    // a different line.
    if (std::holds_alternative<ListByRefArg>(arg)) return hasList_ ? "list&" : "list& without a list";
    if (std::holds_alternative<ListByValueArg>(arg)) return hasList_ ? "list" : "list without a list";
    if (const auto* array = std::get_if<VariantArrayArg>(&arg)) return "vars&" + Joined(array->Items);
    return labels_.at(std::get<ObjectArg>(arg).Object.Index);
  }

  Recording& recording_;
  std::vector<std::string> labels_;
  bool hasList_ = false;
};

}  // namespace

std::string LabelOf(const ComponentClass& componentClass) {
  const auto known = KnownClasses().find({componentClass.ClassId, componentClass.InterfaceId});
  if (known != KnownClasses().end()) return known->second;
  // The key is the pair, so a known class asked for with the wrong interface ends up here too.
  return "?" + componentClass.ClassId + "/" + componentClass.InterfaceId;
}

std::unique_ptr<ComponentSession> RecordingServices::OpenComponents() {
  return std::make_unique<RecordingSession>(recording_);
}

void RecordingServices::StartProgram(const std::string& commandLine) {
  recording_.Lines.push_back("start " + commandLine);
  if (recording_.FailStart) throw Error("Cannot start \"" + commandLine + "\"");
}

void RecordingServices::ShowMessage(std::string_view text, std::string_view title, unsigned style) {
  recording_.Lines.push_back("message " + std::string(title) + "/" + std::to_string(style) + ": " + std::string(text));
}

}  // namespace linkhaul::test
