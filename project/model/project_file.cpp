/*
 * Writes a project, with linked life-cycle costs if there are any, as XML inside a password-zipped
 * file, and reads such files back. A save builds the tree, checks it against the limits the load
 * applies, writes it to a temporary folder, zips it there and replaces the target as its last
 * step. A load unpacks into memory, counts elements before parsing, converts other versions,
 * checks the numbered lists and fills a separate project, which is swapped in once everything has
 * been read. Text functions in this path return an empty string for success and the complete
 * message otherwise.
 */
#include "project/model/project_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/io/file_routines.h"
#include "base/io/zip_archive.h"
#include "base/text/text_routines.h"
#include "base/text/xml_nodes.h"
#include "engine/currency_rate.h"
#include "engine/engine_settings.h"
#include "engine/zephra_records_xml.h"
#include "project/model/project_converter.h"

namespace zephra {

namespace fs = std::filesystem;

namespace {

// The root element written by WriteProjectXml; LoadProjectDocument refuses a document without it.
constexpr const char* kRoot = "Zephra10";

void ShowError(IPrompts& Prompts, const std::string& Text) {
  Prompts.ShowMessage(TMessageKind::mkError, "Info", Text);
}

// The project temporary folder (made when missing) + the base name of FileName + Ext.
std::string TempName(const std::string& FileName, const char* Ext) {
  // "/a/Job.zppf" with ".dat" becomes "Job.dat" in the temporary folder. An error while making the
  // folder is not reported here; it shows when the XML file cannot be written into it.
  std::string folder = Globals().ProjectTempDir;
  if (folder.empty()) folder = (fs::temp_directory_path() / "Pro").string() + "/";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return IncludeTrailingDelimiter(folder) + fs::path(FileName).stem().string() + Ext;
}

// The error_code overload does not throw, so cleanup paths may call this for a file that was never
// made.
void RemoveFile(const std::string& Name) {
  std::error_code ec;
  fs::remove(Name, ec);
}

// NotZipReason is the untranslated text for a file that is no readable archive, so that a caller
// can word this one case for its own kind of document.
std::string UnzipReason(TUnzipResult Result, const std::string& NotZipReason) {
  switch (Result) {
    case TUnzipResult::urOK:
      return {};
    case TUnzipResult::urNotReadable:
      return TranslateText(NotZipReason);
    case TUnzipResult::urNoEntry:
      return TranslateText("Das Archiv enthält keine Datei");
    case TUnzipResult::urUnsafeEntry:
      return TranslateText("Unzulässiger Eintrag im Archiv");
    case TUnzipResult::urTooLarge:
      return TranslateText("Der Eintrag ist zu groß");
    case TUnzipResult::urDataError:
      return TranslateText("Falsches Passwort oder beschädigte Daten");
  }
  return {};
}

std::string OpenErrorText(const std::string& FileName, const std::string& Reason) {
  return TranslateText(
             "Datei kann nicht geöffnet werden. Möglicherweise ist sie von einem anderen "
             "Benutzer zur Bearbeitung geöffnet") +
         "\n" + FileName + ": " + Reason;
}

// False means the whole save is cancelled, and Link then keeps its value. "ignorieren" (prLater)
// is a valid answer: it returns true with Link false, and the project is saved without the costs.
bool AskLinkLCC(IPrompts& Prompts, bool& Link) {
  const int answer = Prompts.Ask(LinkLCCQuestion());
  if (answer == prOK)
    Link = true;
  else if (answer == prLater)
    Link = false;
  else
    return false;
  return true;
}

// Any answer but prOK declines only the costs; the project itself is still loaded.
bool AskLoadLCC(IPrompts& Prompts, bool Replacing) {
  return Prompts.Ask(LoadLCCQuestion(Replacing)) == prOK;
}

// Reads the tree into Incoming; the life-cycle-cost data, when taken, are staged in
// Env.LCC. False with Reason when something cannot be read.
bool ReadProjectXml(pugi::xml_node Root, TProject& Incoming, TProjectFileEnv& Env,
                    TProjectFileSettings& Settings, bool& LCCStaged, std::string& Reason) {
  // Incoming is filled here while Env.Project still holds the old project, so a false return or an
  // exception leaves the old one in place.
  Settings = ReadProjectSettings(XMLFindChild(Root, "ProjectSettings"));
  if (pugi::xml_node data = XMLFindChild(Root, "ProjectData")) {
    Incoming.LoadFromXML(data, FileCurrency(Settings));
  }
  // The file's settings are told (and the listener's questions asked) before the
  // question about the life-cycle costs.
  if (Env.Listener && Settings.Present) Env.Listener->FileSettingsLoaded(Settings);
  // The life-cycle-cost data refer to positions by index, so they come last.
  pugi::xml_node lcc = XMLFindChild(Root, "LCCData");
  // The question is asked only when the file has cost data and there is a model to take them;
  // HoldsData selects the wording that warns of overwriting.
  if (lcc && Env.LCC && AskLoadLCC(Env.Prompts, Env.LCC->HoldsData())) {
    // The staged data get Incoming's positions, not those of Env.Project, which are still the old
    // ones at this point.
    if (!Env.LCC->ReadStaged(lcc, Incoming.Items, Reason)) return false;
    LCCStaged = true;
  }
  return true;
}

// No project tree nests deeper than a few dozen levels; a document that does is refused
// before anything walks it.
constexpr int kMaxDepth = 256;

// The walker returns false at the first node deeper than kMaxDepth, which ends the traversal and
// makes traverse return false. pugixml walks in a loop, not by recursion, so the check itself does
// not use up the stack on a deep tree.
bool NestedTooDeep(pugi::xml_document& Doc) {
  struct TDepth : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node&) override { return depth() <= kMaxDepth; }
  } walker;
  return !Doc.traverse(walker);
}

// The elements of an XML text, counted in one pass without parsing it: every "<"
// followed by a name's first character. A "<x" in a comment or CDATA section counts as
// well, so the count may come out high, never low.
std::uint64_t XmlElementCount(std::string_view Text) {
  // "<a><b/></a>" gives 2: the "<" of "</a>" is followed by a slash and does not count, nor do
  // "<?" and "<!". Bytes from 0x80 on count because names may begin with a non-ASCII UTF-8
  // character. A "<" at the very end compares as 0 and is skipped.
  std::uint64_t count = 0;
  for (std::size_t i = Text.find('<'); i != std::string_view::npos; i = Text.find('<', i + 1)) {
    const auto c = i + 1 < Text.size() ? static_cast<unsigned char>(Text[i + 1]) : 0u;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80)
      ++count;
  }
  return count;
}

// The counterpart for a tree already built, used before saving; here comments and CDATA sections
// are nodes of their own and do not count.
std::uint64_t XmlElementCount(const pugi::xml_document& Doc) {
  struct TCounter : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& Node) override {
      if (Node.type() == pugi::node_element) ++Count;
      return true;
    }
    std::uint64_t Count = 0;
  } counter;
  // traverse is not a const method, so it is called on the node handle that root() returns by
  // value.
  Doc.root().traverse(counter);
  return counter.Count;
}

// The numbered lists of the project and life-cycle-cost trees, by element name.
struct TListWord {
  std::string_view List, Item;
};
// Each pair names a list element and the word its children carry before their number: "OPList"
// holds "OP1", "OP2" and so on. A list whose name is not in this table is not checked, so a new
// numbered list needs an entry here.
constexpr TListWord kListWords[] = {{"Items", "Item"},           {"OPList", "OP"},
                                    {"Steps", "Step"},           {"FanItems", "FanItem"},
                                    {"GroupItems", "GroupItem"}, {"RoIItems", "RoI"},
                                    {"CurGroups", "CurGroup"},   {"NewGroups", "NewGroup"}};

// "ProjectData/Items/Item3/OPList": where a list stands, for the messages.
std::string NodePath(pugi::xml_node Node) {
  // Climbs from the list to its ancestors and puts each name in front; the document node above the
  // root is no element and ends the loop.
  std::string path;
  for (; Node && Node.type() == pugi::node_element; Node = Node.parent())
    path = std::string(Node.name()) + (path.empty() ? "" : "/") + path;
  return path;
}

// Checks each known list as the traversal reaches it and stops at the first fault, leaving its
// text in Reason; an empty Reason means that all lists agree. The totals run over the whole
// document, so each document needs a fresh checker.
class TListChecker : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& Node) override {
    if (Node.type() != pugi::node_element) return true;
    for (const TListWord& w : kListWords)
      if (w.List == Node.name()) return CheckList(Node, w.Item);
    return true;
  }
  std::string Reason;

 private:
  // Returns false so that the checks can return its result directly, which also ends the
  // traversal.
  bool Fail(const char* Text, pugi::xml_node List) {
    Reason = TranslateText(Text) + ": " + NodePath(List);
    return false;
  }
  bool TooMany(pugi::xml_node List) {
    return Fail("Die Datei enthält mehr Einträge, als ein Projekt haben kann", List);
  }
  bool Disagrees(pugi::xml_node List) {
    return Fail("Die Einträge einer Liste passen nicht zu ihrer Anzahl (Count)", List);
  }

  // Compares a list's Count with its numbered children. With Count 3, the children Item1, Item2,
  // Item3 pass; Item1 and Item3 alone leave numbered at 2 and fail; an Item4 exceeds Count and
  // fails. A list without Count is taken as 0, so it passes only without items numbered from 1.
  bool CheckList(pugi::xml_node List, std::string_view Word) {
    const TGlobals& g = Globals();
    // "Items" directly below ProjectData is the position list. It has a limit of its own and is
    // the only list that may hold an Item0.
    const bool positions =
        Word == "Item" && std::string_view(List.parent().name()) == "ProjectData";
    const bool hasCount = static_cast<bool>(XMLFindChild(List, "Count"));
    const long long count = hasCount ? XMLChildAsInt(List, "Count", -1) : 0;
    if (count < 0) return Disagrees(List);
    // Limits first: nothing is sized by a count beyond them.
    if (items_ + count > static_cast<long long>(g.FileMaxListItems)) return TooMany(List);
    if (positions && count > static_cast<long long>(g.FileMaxPositions)) return TooMany(List);
    // Fans share the limit of the positions, but are summed over all FanItems lists read so far.
    if (Word == "FanItem" && fans_ + count > static_cast<long long>(g.FileMaxPositions))
      return TooMany(List);
    // One slot more than Count, because the numbers index it directly and 0 is possible. The
    // limits above have already bounded this allocation.
    seen_.assign(static_cast<std::size_t>(count) + 1, false);
    long long numbered = 0;
    for (pugi::xml_node child : List.children()) {
      const long long n = XMLItemNumber(child.name(), Word);
      // Children that are not numbered items of this list, such as Count itself, are passed over.
      if (n < 0) continue;
      // Above Count, a second of one number, or "Item0" where no writer put one: the
      // readers would drop it.
      if (n > count || seen_[static_cast<std::size_t>(n)] || (n == 0 && !positions))
        return Disagrees(List);
      seen_[static_cast<std::size_t>(n)] = true;
      // Item0 is marked as seen but not counted, since Count covers the numbers from 1 on. As
      // duplicates and numbers above Count are already refused, numbered equals count exactly when
      // no number is missing.
      if (n > 0) ++numbered;
    }
    // A gap: the readers would leave an item out.
    if (numbered != count) return Disagrees(List);
    items_ += count;
    if (Word == "FanItem") fans_ += count;
    return true;
  }

  // Scratch marks of the list being checked, reset for each list.
  std::vector<bool> seen_;
  // Sum of the counts of the lists that passed so far, nested ones included; fans_ is the same for
  // FanItem alone.
  long long items_ = 0;
  long long fans_ = 0;
};

}  // namespace

TQuestion LinkLCCQuestion() {
  TQuestion q;
  q.Text = "\n" + TranslateText("Laufzeitkosten wurden verknüpft") + "\n";
  q.Buttons = {{TranslateText("mit speichern"), prOK},
               {TranslateText("ignorieren"), prLater},
               {TranslateText("Abbrechen"), prCancel}};
  q.DefaultResult = prOK;
  return q;
}

TQuestion LoadLCCQuestion(bool Replacing) {
  TQuestion q;
  q.Text =
      "\n" +
      TranslateText(Replacing ? "Laufzeitkosten gefunden, diese auch laden und ggf. überschreiben?"
                              : "Laufzeitkosten gefunden, diese auch laden?") +
      "\n";
  q.Buttons = {{TranslateText("Ja"), prOK}, {TranslateText("Abbrechen"), prCancel}};
  q.DefaultResult = prOK;
  return q;
}

// Used by both directions: the save refuses what the load would refuse for the same reason.
std::string CheckDocumentLists(pugi::xml_node Root) {
  TListChecker checker;
  Root.traverse(checker);
  return checker.Reason;
}

void WriteProjectXml(pugi::xml_document& Doc, const TProject& Project, const ILCCData* LCC) {
  pugi::xml_node root = Doc.append_child(kRoot);
  XMLAddChildStr(root, "File-Version", "100");
  AddProjectSettings(root);
  pugi::xml_node data = XMLAddChildKind(root, "ProjectData");
  // LoadProjectDocument compares the version it reads with this same constant and sends a document
  // with a different one through the converter.
  XMLAddChildStr(data, "Version", kProjectDataVersion);
  Project.AddToXML(data);
  // Costs are written only for a linked project, so SaveProjectFile must settle LCCLinked before
  // calling this.
  if (Project.LCCLinked && LCC) {
    pugi::xml_node lcc = XMLAddChildKind(root, "LCCData");
    XMLAddChildStr(lcc, "Version", "1.0");
    LCC->AddToXML(lcc);
  }
}

// Same indent, flags and encoding as the file written by SaveZippedDocument, so equal trees give
// equal text in both.
std::string ProjectXmlText(const pugi::xml_document& Doc) {
  std::ostringstream out;
  Doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

// Present tells a file without settings from one whose settings are zero; values missing from the
// node become 0 or an empty currency.
TProjectFileSettings ReadProjectSettings(pugi::xml_node Node) {
  TProjectFileSettings s;
  if (!Node) return s;
  s.Present = true;
  s.Density = XMLChildAsFloat(Node, "Density", 0);
  s.UnitSystem = XMLChildAsInt(Node, "UnitSystem", 0);
  s.Language = XMLChildAsInt(Node, "Language", 0);
  s.LwaUnitSystem = XMLChildAsInt(Node, "LwaUnitSystem", 0);
  s.Currency = XMLChildAsStr(Node, "Currency", "");
  return s;
}

// Null when there is no currency table or the file names no currency; callers pass the result on
// as it is.
const TCurrency* FileCurrency(const TProjectFileSettings& Settings) {
  const TCurrencies* currencies = EngineGlobals().Currencies.get();
  return currencies && !Settings.Currency.empty() ? currencies->FindByCode(Settings.Currency)
                                                  : nullptr;
}

// Without a current currency the Currency element is left out, which reads back as an empty code
// and thus as a null FileCurrency.
void AddProjectSettings(pugi::xml_node Root) {
  pugi::xml_node settings = XMLAddChildKind(Root, "ProjectSettings");
  const TGlobals& g = Globals();
  XMLAddChildFloat(settings, "Density", g.AirDensity);
  XMLAddChildInt(settings, "UnitSystem", g.SelUnit);
  XMLAddChildInt(settings, "Language", g.ProgramLanguage);
  XMLAddChildInt(settings, "LwaUnitSystem", g.LwAUnitSystem);
  // The currency of the prices, for the re-pricing of a reader in another currency.
  if (const TCurrency* currency = EngineGlobals().CurrentCurrency)
    XMLAddChildStr(settings, "Currency", currency->Code);
}

// FileName is touched only by the replacing step near the end; each earlier failure shows a
// message, removes the temporary XML and returns false. ReplaceFile, when set, does that step
// instead of CopyFileReplacing.
bool SaveZippedDocument(
    const pugi::xml_document& Doc, const std::string& FileName, const std::string& ZipExt,
    IPrompts& Prompts,
    const std::function<bool(const std::string& Source, const std::string& Target)>& ReplaceFile) {
  const std::string xmlName = TempName(FileName, ".dat");
  const std::string zipName = TempName(FileName, ZipExt.c_str());
  const std::string cannotWrite = TranslateText("Kann Datei nicht schreiben") + ": " + zipName;
  // What the load would refuse is not saved: the file it would replace stays.
  const auto refuse = [&](const std::string& Reason) {
    // Also called before the XML is written, when there is nothing to remove, and again after the
    // size check, when there is.
    RemoveFile(xmlName);
    ShowError(Prompts,
              TranslateText("Die Datei würde zu groß zum Öffnen und wird nicht gespeichert") +
                  "\n" + FileName + ": " + Reason);
    return false;
  };
  if (const std::string lists = CheckDocumentLists(Doc.document_element()); !lists.empty())
    return refuse(lists);
  if (XmlElementCount(Doc) > Globals().FileMaxElements)
    return refuse(TranslateText("Der Eintrag enthält zu viele XML-Elemente"));
  if (!Doc.save_file(xmlName.c_str(), "  ", pugi::format_indent | pugi::format_no_declaration,
                     pugi::encoding_utf8)) {
    RemoveFile(xmlName);
    ShowError(Prompts, cannotWrite + " Code 2");
    return false;
  }
  std::error_code sizeError;
  // On an error file_size returns the largest possible value, which would pass for "too large";
  // sizeError, set by the call on the left, keeps that case out.
  if (fs::file_size(xmlName, sizeError) > Globals().FileEntryMaxSize && !sizeError)
    return refuse(TranslateText("Der Eintrag ist zu groß"));
  // A zip of this name may be left from an earlier save whose copy failed; it is removed so that
  // the new archive does not build on it.
  RemoveFile(zipName);
  if (ZipAddFile(xmlName, zipName, Globals().FilePassword) != 1) {
    RemoveFile(xmlName);
    RemoveFile(zipName);
    ShowError(Prompts, cannotWrite + " Code 2");
    return false;
  }
  std::error_code ec;
  if (!fs::exists(zipName, ec)) {
    RemoveFile(xmlName);
    ShowError(Prompts, cannotWrite + " Code 2/2");
    return false;
  }
  // Removed before the copy, so that after a failed copy only the zip named in the message
  // remains.
  RemoveFile(xmlName);
  const bool replaced =
      ReplaceFile ? ReplaceFile(zipName, FileName) : CopyFileReplacing(zipName, FileName);
  if (!replaced) {
    // The finished zip stays for the user to copy by hand; the target is untouched.
    ShowError(Prompts,
              TranslateText("Kann Datei nicht kopieren") + ": " + FileName + " Code 3\n" +
                  ReplaceText(TranslateText("Bitte *%1 aus folgendem Ordner manuell kopieren"),
                              "%1", ZipExt) +
                  "\n" + zipName);
    return false;
  }
  RemoveFile(zipName);
  return true;
}

// FileEntryMaxSize is passed to the unzip, so the size limit applies while unpacking and not only
// afterwards.
std::string OpenZippedDocument(const std::string& FileName, pugi::xml_document& Doc,
                               const std::string& NotZipReason) {
  std::string text, entryName;
  const TUnzipResult unzipped = UnzipFirstFileToMemory(FileName, Globals().FilePassword,
                                                       Globals().FileEntryMaxSize, text, entryName);
  if (unzipped != TUnzipResult::urOK)
    return OpenErrorText(FileName, UnzipReason(unzipped, NotZipReason));
  return ReadDocumentText(FileName, std::move(text), Doc);
}

// Takes Text by value so that a caller can move it in and the memory can be released here. After
// an error Doc may already hold a tree, so the returned string decides, not Doc.
std::string ReadDocumentText(const std::string& FileName, std::string Text,
                             pugi::xml_document& Doc) {
  // Counted before the parse: a tree costs many times the bytes of its text.
  if (XmlElementCount(Text) > Globals().FileMaxElements)
    return OpenErrorText(FileName, TranslateText("Der Eintrag enthält zu viele XML-Elemente"));
  // parse_ws_pcdata_single keeps white space that is an element's whole content, so a text of two
  // blanks survives, while the indentation between elements is still dropped.
  const pugi::xml_parse_result parsed =
      Doc.load_buffer(Text.data(), Text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                      pugi::encoding_utf8);
  // load_buffer parses a copy of its own, so the text can go before the tree is walked.
  Text.clear();
  Text.shrink_to_fit();
  if (!parsed)
    return OpenErrorText(FileName, TranslateText("Kein gültiges XML") + " (" +
                                       parsed.description() + ", " + std::to_string(parsed.offset) +
                                       ")");
  if (NestedTooDeep(Doc))
    return OpenErrorText(FileName, TranslateText("Kein gültiges XML (zu tief verschachtelt)"));
  return {};
}

// A default stamp is returned for an empty name, a failed stat and anything that is not a regular
// file, such as a folder.
TFileStamp FileStampOf(const std::string& FileName) {
  TFileStamp stamp;
  struct stat st {};
  if (FileName.empty() || ::stat(FileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.Exists = true;
  stamp.Device = st.st_dev;
  // A file replaced by renaming another over it gets a different inode, even if size and time
  // happen to match.
  stamp.Inode = st.st_ino;
  stamp.Size = static_cast<std::uintmax_t>(st.st_size);
  // Widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
  stamp.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

// Asks about the costs only while they have an active position and the project is not linked.
// After "ignorieren" the project stays unlinked, so the next save asks again; cancelling returns
// before anything is written.
TSaveResult SaveProjectFile(const std::string& FileName, TProjectFileEnv& Env) {
  TProject& project = Env.Project;
  if (Env.LCC && Env.LCC->HasActivePI() && !project.LCCLinked) {
    bool link = false;
    if (!AskLinkLCC(Env.Prompts, link)) return TSaveResult::srCancelled;
    project.LCCLinked = link;
  }
  pugi::xml_document doc;
  WriteProjectXml(doc, project, Env.LCC);
  Env.VersionLabel = std::string("V ") + kProjectDataVersion;
  if (!SaveZippedDocument(doc, FileName, ".zppf", Env.Prompts, Env.ReplaceFile))
    return TSaveResult::srFailed;
  return TSaveResult::srWritten;
}

// The extension decides first, in either case of letters: another one returns lrIgnored without a
// message, so the caller can tell it from a failed load.
TLoadResult LoadProjectFile(const std::string& FileName, TProjectFileEnv& Env) {
  if (UpperCaseAZ(fs::path(FileName).extension().string()) != ".ZPPF")
    return TLoadResult::lrIgnored;
  pugi::xml_document doc;
  if (const std::string error = OpenZippedDocument(FileName, doc); !error.empty()) {
    ShowError(Env.Prompts, error);
    return TLoadResult::lrFailed;
  }
  return LoadProjectDocument(doc, FileName, Env);
}

// Until ProjectReplacing is called, a failure leaves Env.Project as it was; only VersionLabel and
// the listener's settings call may already have taken effect. The document itself is changed by a
// conversion.
TLoadResult LoadProjectDocument(pugi::xml_document& doc, const std::string& FileName,
                                TProjectFileEnv& Env) {
  IProgress* progress = Env.Progress;
  if (progress) {
    progress->SetSteps(4);
    progress->NextStep(TranslateText("Projektdatei öffnen"));
  }
  // Drops cost data that were staged before the failure, so that a later commit cannot pick them
  // up.
  auto fail = [&](const std::string& Reason) {
    if (Env.LCC) Env.LCC->DiscardStaged();
    ShowError(Env.Prompts, Reason);
    return TLoadResult::lrFailed;
  };
  const std::string version = ReadDocVersion(doc, "ProjectData");
  Env.VersionLabel = version.empty() ? "Vo" : "V " + version;
  if (!XMLFindChildDoc(doc, kRoot))
    return fail(OpenErrorText(FileName, TranslateText("Keine Projektdatei")));
  // Any difference leads to the converter, not just an older version. It reports an unsupported
  // version by returning false and other trouble by an exception, which brings its own text.
  if (version != kProjectDataVersion) {
    const TConverterEnv converter{progress,
                                  Env.ConverterCom ? Env.ConverterCom : Env.Project.ADOCom()};
    bool converted = false;
    try {
      converted = ConvertProjectFile(doc, converter);
    } catch (const std::exception& e) {
      return fail(OpenErrorText(FileName, e.what()));
    }
    if (!converted)
      return fail(
          TranslateText("Diese Projekt-Version ist veraltet und wird nicht mehr unterstützt.") +
          "\n" + FileName + " (" + Env.VersionLabel + ")");
  }
  // Looked up after the conversion, which works on the document itself, so no handle from before
  // it is used.
  pugi::xml_node root = XMLFindChildDoc(doc, kRoot);
  // Checked after the conversion, so converted documents meet the same rules, and before the
  // readers rely on any Count.
  if (const std::string lists = CheckDocumentLists(root); !lists.empty())
    return fail(OpenErrorText(FileName, lists));
  if (progress) progress->NextStep(TranslateText("Projekt laden"));
  // Takes the new content first; after the swap it holds the old project, which is freed when this
  // function returns.
  TProject incoming(Env.Project.ADOCom());
  TProjectFileSettings settings;
  bool lccStaged = false;
  std::string reason;
  try {
    if (!ReadProjectXml(root, incoming, Env, settings, lccStaged, reason))
      return fail(OpenErrorText(FileName, reason));
  } catch (const std::exception& e) {
    return fail(OpenErrorText(FileName, e.what()));
  }
  if (progress) progress->NextStep(TranslateText("Projekteinträge aktualisieren"));
  // Complete: the new project takes the place of the old one.
  if (Env.Listener) Env.Listener->ProjectReplacing();
  // Must come before the swap: the old positions are freed with incoming at the end, and the cost
  // model has to let go of them first.
  if (Env.LCC) Env.LCC->DisconnectProject(nullptr);
  Env.Project.Swap(incoming);
  // Set from this load alone: declined or absent costs leave the project unlinked.
  Env.Project.LCCLinked = lccStaged;
  Env.FileSettings = settings;
  if (lccStaged) {
    // lccStaged is set only when Env.LCC exists, hence no null check. The commit precedes the
    // conversion because the new amounts are still in the file's currency, and the listener hears
    // of them once both are done.
    Env.LCC->CommitStaged();
    Env.LCC->ConvertCurrency(
        ConversionRate(FileCurrency(settings), EngineGlobals().CurrentCurrency));
    if (Env.Listener) Env.Listener->LCCLoaded();
  }
  return TLoadResult::lrLoaded;
}

}  // namespace zephra
