#include "tools/screens/screen_list.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <stdexcept>

#include "base/globals.h"
#include "base/i18n/translation_misses.h"
#include "base/i18n/translations.h"
#include "base/text/format_settings.h"
#include "base/ui/language_files.h"
#include "tests/support/search_setup.h"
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

}  // namespace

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

TScreenShot TakeScreenShot(const TScreenEntry& entry, const std::string& dataFolder, int langID,
                           const std::string& file, QImage* picture,
                           std::vector<TLayoutViolation>* layout) {
  TScreenShot shot{entry.Name, {}};
  // Every entry in the chosen language: a started main window of an earlier entry sets
  // the language of its settings.
  SetFormatSettings(langID == 1031 ? GermanFormatSettings() : EnglishFormatSettings());
  Globals().ProgramLanguage = Globals().PrintLanguage = langID;
  if (Globals().AppLanguage != nullptr)
    Globals().AppLanguage->SetLangID(static_cast<std::uint16_t>(langID));
  SetQtLanguage(langID);
  // Translation misses name the window: its object name and the entry.
  TMissPlace place("[" + entry.Name + "]");
  TScreenContext context(dataFolder, langID);
  try {
    std::unique_ptr<QWidget> widget = entry.Factory(context);
    if (!widget) throw std::runtime_error("the factory returned no window");
    place.Rename(widget->window()->objectName().toStdString() + " [" + entry.Name + "]");
    if (widget->size().isEmpty() || !widget->testAttribute(Qt::WA_Resized)) widget->adjustSize();
    widget->show();
    QApplication::processEvents();
    QImage image = widget->grab().toImage();
    if (layout) *layout = CheckLayout(*widget);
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
