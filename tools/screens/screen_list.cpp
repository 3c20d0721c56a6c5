#include "tools/screens/screen_list.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>

#include "base/db/database_password.h"
#include "base/globals.h"
#include "base/i18n/translation_misses.h"
#include "base/i18n/translations.h"
#include "base/io/zip_archive.h"
#include "base/messages.h"
#include "base/text/format_settings.h"
#include "base/ui/language_files.h"
#include "tests/support/search_setup.h"
#include "tools/screens/gate_check.h"
#include "tools/screens/language_check.h"
#include "tools/screens/layout_check.h"

namespace zephra::ui {

struct TScreenContext::TEngineSet : test::TSearchSetup {
  using TSearchSetup::TSearchSetup;
};

TScreenContext::TScreenContext(std::string dataFolder, int langID)
    : dataFolder_(std::move(dataFolder)), langID_(langID) {
  if (!dataFolder_.empty() && dataFolder_.back() != '/') dataFolder_ += '/';
}

TScreenContext::~TScreenContext() = default;

TZephra& TScreenContext::Engine() {
  if (!engine_) engine_ = std::make_unique<TEngineSet>(dataFolder_);
  return engine_->Engine;
}

namespace {

bool IsKebabCase(const std::string& name) {
  if (name.empty() || name.front() == '-' || name.back() == '-') return false;
  char previous = 0;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok || (c == '-' && previous == '-')) return false;
    previous = c;
  }
  return true;
}

// The program pictures of the catalogue ("res/resp.dat") unpacked once into a folder
// that lasts as long as the tool, as the program unpacks them at its start; empty when
// the archive cannot be read.
std::string ProgramPicturesFolder(std::string dataFolder) {
  if (!dataFolder.empty() && dataFolder.back() != '/') dataFolder += '/';
  static std::map<std::string, std::unique_ptr<QTemporaryDir>> unpacked;
  std::unique_ptr<QTemporaryDir>& folder = unpacked[dataFolder];
  if (!folder) {
    folder = std::make_unique<QTemporaryDir>();
    const std::string into = folder->path().toStdString() + "/";
    if (folder->isValid()) UnzipAll(dataFolder + "res/resp.dat", into, kDefaultArchivePassword);
  }
  const std::string pics = folder->path().toStdString() + "/pics/";
  return std::filesystem::is_directory(pics) ? pics : std::string();
}

// The property of a window that TakeScreenShot shows at its least size (AtLeastSize).
constexpr char kLeastSizeProperty[] = "zephraLeastSize";

}  // namespace

TScreenFactory AtLeastSize(TScreenFactory factory) {
  return [factory = std::move(factory)](TScreenContext& context) {
    std::unique_ptr<QWidget> window = factory(context);
    if (window) window->setProperty(kLeastSizeProperty, true);
    return window;
  };
}

void TScreenList::Add(std::string name, std::string state, TScreenFactory factory) {
  if (!IsKebabCase(name)) throw std::invalid_argument("screen name not in kebab case: " + name);
  if (Find(name)) throw std::invalid_argument("screen name taken twice: " + name);
  entries_.push_back({std::move(name), std::move(state), std::move(factory)});
}

const TScreenEntry* TScreenList::Find(const std::string& name) const {
  for (const TScreenEntry& e : entries_)
    if (e.Name == name) return &e;
  return nullptr;
}

bool IsFlatPicture(const QImage& picture) {
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return true;
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (row[x] != first) return false;
  }
  return true;
}

namespace {

void SetLanguage(int langID) {
  SetFormatSettings(langID == 1031 ? GermanFormatSettings() : EnglishFormatSettings());
  Globals().ProgramLanguage = Globals().PrintLanguage = langID;
  if (Globals().AppLanguage != nullptr)
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
  SetQtLanguage(langID);
}

}  // namespace

TLanguageSwitch* OwnSwitch(const QWidget& window) {
  for (QObject* child : window.children())
    if (auto* own = dynamic_cast<TLanguageSwitch*>(child)) return own;
  return nullptr;
}

void SwitchLanguage(QWidget& window, int langID) {
  // the formats and translations first, the program language last: the main window's
  // core switches only from another program language; then the window's own switch,
  // and every window hears of it, as the main window announces it
  const int before = Globals().ProgramLanguage;
  SetLanguage(langID);
  Globals().ProgramLanguage = before;
  if (TLanguageSwitch* own = OwnSwitch(window); own != nullptr && own->Apply) own->Apply(langID);
  Globals().ProgramLanguage = langID;
  emit LanguageNotifier().LanguageChanged(langID);
  QApplication::processEvents();
}

TScreenShot TakeScreenShot(const TScreenEntry& entry, const std::string& dataFolder, int langID,
                           const std::string& file, QImage* picture,
                           std::vector<TLayoutViolation>* layout, bool switched,
                           std::vector<TLayoutViolation>* gate,
                           std::vector<TRefusalName>* refusals) {
  TScreenShot shot{entry.Name, {}};
  // Every entry in the chosen language (or the other one, to be switched): a started
  // main window of an earlier entry sets the language of its settings.
  const int madeIn = switched ? (langID == 1031 ? 1033 : 1031) : langID;
  SetLanguage(madeIn);
  // The picture folders of the program, as its start sets them: an entry's own pictures
  // (set while its window is made) come after.
  if (const std::string pics = ProgramPicturesFolder(dataFolder); !pics.empty()) {
    TGlobals& g = Globals();
    g.PicsDir = pics;
    g.Pics80Dir = pics + "80er/";
    g.Pics300Dir = pics + "300er/";
    g.AccPicsDir = pics + "ACC/";
    g.TLSPicsDir = g.AccPicsDir + "TLS/";
  }
  // Translation misses name the window: its object name and the entry.
  const std::string after = switched ? " after a switch at run time" : "";
  TMissPlace place("[" + entry.Name + "]" + after);
  TScreenContext context(dataFolder, madeIn);
  try {
    std::unique_ptr<QWidget> widget = entry.Factory(context);
    if (!widget) throw std::runtime_error("the factory returned no window");
    // A dialog the program makes anew each time it is shown (modal, so never open while
    // the language changes) is made in the language, unless the program keeps it and
    // switches it (its own TLanguageSwitch).
    if (switched && qobject_cast<QDialog*>(widget.get()) != nullptr &&
        OwnSwitch(*widget) == nullptr) {
      widget.reset();
      return TakeScreenShot(entry, dataFolder, langID, file, picture, layout, false, gate,
                            refusals);
    }
    place.Rename(widget->window()->objectName().toStdString() + " [" + entry.Name + "]" + after);
    if (widget->size().isEmpty() || !widget->testAttribute(Qt::WA_Resized)) widget->adjustSize();
    widget->show();
    QApplication::processEvents();
    if (switched) SwitchLanguage(*widget, langID);
    // at the size the smallest screen gives it, as the program keeps it inside its screen
    PlaceOnTheScreen(*widget);
    QApplication::processEvents();
    // shrunk as far as its least size lets a user (resize keeps to it)
    const bool least = widget->property(kLeastSizeProperty).toBool();
    if (least) {
      widget->resize(0, 0);
      QApplication::processEvents();
    }
    QImage image = widget->grab().toImage();
    if (layout) {
      *layout = CheckLayout(*widget);
      const std::string size = "at its least size " + std::to_string(widget->width()) + " x " +
                               std::to_string(widget->height()) + ": ";
      if (least)
        for (TLayoutViolation& v : *layout) v.Problem = size + v.Problem;
    }
    if (gate) {
      const bool prompted = !context.Prompts.Records().empty();
      RecordedMessages shown;
      IMessages* const receiver = Globals().Messages;
      Globals().Messages = &shown;
      *gate = CheckCommandGate(
          *widget, [&] { return shown.Entries().size() + context.Prompts.Messages().size(); });
      Globals().Messages = receiver;
      if (!prompted) context.Prompts.Clear();
    }
    if (refusals) {
      const bool prompted = !context.Prompts.Records().empty();
      RecordedMessages shown;
      IMessages* const receiver = Globals().Messages;
      Globals().Messages = &shown;
      *refusals = RefusalNames(*widget, [&] {
        std::vector<std::string> texts;
        for (const auto& m : shown.Entries()) texts.push_back(m.Text);
        for (const auto& m : context.Prompts.Messages()) texts.push_back(m.Text);
        return texts;
      });
      Globals().Messages = receiver;
      if (!prompted) context.Prompts.Clear();
    }
    NoteForeignTexts(*widget, langID);
    widget->close();
    if (!context.Prompts.Records().empty()) {
      const auto& r = context.Prompts.Records().front();
      throw std::runtime_error("a prompt appeared: " + r.Caption + " " + r.Text);
    }
    if (image.width() <= 0 || image.height() <= 0)
      throw std::runtime_error("the window has no size");
    if (IsFlatPicture(image)) throw std::runtime_error("the picture is one flat colour");
    if (!file.empty() && !image.save(QString::fromStdString(file), "PNG"))
      throw std::runtime_error("cannot write " + file);
    if (picture) *picture = image;
  } catch (const std::exception& e) {
    shot.Error = e.what();
  } catch (...) {
    shot.Error = "unknown error";
  }
  return shot;
}

}  // namespace zephra::ui
