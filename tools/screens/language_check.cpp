/*
 * Finds captions left in the wrong language by comparing what a window displays with the program's
 * own translation table. A set of suspect texts is built once per run, then the window and the
 * children visible in it are walked, and each caption is cleaned up and looked up in that set. A
 * hit is kept with the object path of its widget, the same kind of path the gate check puts in its
 * reports. Without an application language object or any entries the set is empty and nothing is
 * reported.
 */
#include "tools/screens/language_check.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>
#include <unordered_set>

#include "base/globals.h"
#include "base/i18n/translation_misses.h"
#include "base/i18n/translations.h"

namespace zephra::ui {

namespace {

constexpr int kGerman = 1031;
constexpr int kEnglish = 1033;
// Enough rows of a list to see its captions, few enough for a long catalogue list.
constexpr int kMaxRows = 200;

std::string Trimmed(const QString& text) { return text.simplified().toStdString(); }

// Two letters are the minimum, so figures and one-letter captions such as "5 m" are passed over,
// while "5 mm" is still looked up.
bool HasLetter(const std::string& text) {
  int letters = 0;
  for (QChar c : QString::fromStdString(text))
    if (c.isLetter()) ++letters;
  return letters >= 2;
}

// The other language's texts and the raw keys a caption may show untranslated, without
// those that are also a text of the shown language.
std::unordered_set<std::string> ForeignSet(int langID) {
  std::unordered_set<std::string> own, foreign;
  const TQmLanguage* translator = Globals().AppLanguage;
  if (translator == nullptr) return foreign;
  // Any language but German is compared with German; only German itself is compared with English.
  const int other = langID == kGerman ? kEnglish : kGerman;
  const TQmLangItem* shown = translator->Find(langID);
  const TQmLangItem* otherItem = translator->Find(other);
  // Entries of the two languages are paired by index, so either list can supply the count, the
  // keys and the German source text. The shown language is preferred, and the other one steps in
  // when it is not found.
  const TQmLangItem* any = shown != nullptr ? shown : otherItem;
  if (any == nullptr) return foreign;
  // An entry's text in a language; German falls back on the entry's German source text.
  const auto text = [](const TQmLangItem* item, const TQmTranslate& entry, int i, bool german) {
    std::string t;
    // The index runs over one list only, so the other may be shorter; its missing entries count as
    // empty text.
    if (item != nullptr && i < item->Translations.Count()) t = item->Translations.getItem(i)->Text;
    if (t.empty() && german) t = entry.De_Txt;
    return Trimmed(QString::fromStdString(t));
  };
  for (int i = 0; i < any->Translations.Count(); ++i) {
    const TQmTranslate& entry = *any->Translations.getItem(i);
    own.insert(text(shown, entry, i, langID == kGerman));
    foreign.insert(text(otherItem, entry, i, other == kGerman));
    if (!entry.TransID.empty() && entry.TransID[0] != '$')
      foreign.insert(Trimmed(QString::fromStdString(entry.TransID)));
  }
  // A word spelled the same in both languages, say "Motor", sits in both sets and would otherwise
  // be reported in a correctly translated window.
  for (const std::string& t : own) foreign.erase(t);
  return foreign;
}

class TCollector {
 public:
  TCollector(const QWidget& window, int langID) : window_(window), foreign_(ForeignSet(langID)) {}

  // The caption must be brought to the form of the set's entries before the lookup, which is for
  // the whole text: "&Open" becomes "Open", and markup is reduced to its plain text. A caption
  // that merely contains a foreign word is no hit.
  void Text(const QObject& where, QString text, const QString& part = {}) {
    if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text.remove('&');
    const std::string shown = Trimmed(text);
    if (shown.empty() || !HasLetter(shown) || ExemptFromTranslation(shown)) return;
    if (foreign_.count(shown) == 0) return;
    QString path = ObjectPath(where, window_);
    if (!part.isEmpty()) path += " " + part;
    found_.push_back({path.toStdString(), shown});
  }

  // The rows of a list; a table's cells hold catalogue and user data (a motor maker's
  // name), so a table shows its language in its headers.
  void Model(const QObject& where, const QAbstractItemModel& model, const QModelIndex& parent,
             int& rows) {
    if (model.columnCount(parent) != 1) return;
    // The row count is shared by reference with the nested calls, so the limit covers the whole
    // tree and not each level. A row is counted after its children: one with three children adds
    // four.
    for (int r = 0; r < model.rowCount(parent) && rows < kMaxRows; ++r, ++rows)
      for (int c = 0; c < model.columnCount(parent); ++c) {
        const QModelIndex index = model.index(r, c, parent);
        Text(where, index.data(Qt::DisplayRole).toString(), QString("[%1,%2]").arg(r).arg(c));
        if (c == 0 && model.hasChildren(index)) Model(where, model, index, rows);
      }
  }

  void Actions(const QList<QAction*>& actions) {
    for (const QAction* action : actions) {
      if (!action->isVisible() || action->isSeparator()) continue;
      Text(*action, action->text());
      if (const QMenu* menu = action->menu()) Actions(menu->actions());
    }
  }

  // Tooltip and title are looked at for every kind of widget, then one branch at most handles the
  // content. QHeaderView derives from QAbstractItemView, so its branch must stay ahead of the
  // view's or headers would be read as lists.
  void Widget(const QWidget& w) {
    if (!w.toolTip().isEmpty()) Text(w, w.toolTip(), "(tooltip)");
    if (w.isWindow() && !w.windowTitle().isEmpty()) Text(w, w.windowTitle(), "(title)");
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
      Text(w, label->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
      Text(w, button->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&w)) {
      Text(w, group->title());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(&w)) {
      for (int i = 0; i < tabs->count(); ++i) Text(w, tabs->tabText(i), QString("[%1]").arg(i));
    } else if (const auto* header = qobject_cast<const QHeaderView*>(&w)) {
      if (const QAbstractItemModel* model = header->model())
        for (int s = 0; s < header->count(); ++s)
          if (!header->isSectionHidden(s))
            Text(w, model->headerData(s, header->orientation()).toString(), QString("[%1]").arg(s));
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&w)) {
      int rows = 0;
      if (view->model() != nullptr) Model(w, *view->model(), view->rootIndex(), rows);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
      for (int i = 0; i < combo->count() && i < kMaxRows; ++i)
        Text(w, combo->itemText(i), QString("[%1]").arg(i));
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(&w)) {
      Actions(bar->actions());
    }
  }

  // The window is visited separately because findChildren does not return it. Visibility is asked
  // relative to the window, so the window itself need not be on screen. The findings are moved
  // out, so a collector serves for one run.
  std::vector<TForeignText> Run() {
    if (foreign_.empty()) return {};
    Widget(window_);
    for (const QWidget* w : window_.findChildren<QWidget*>())
      if (w->isVisibleTo(&window_)) Widget(*w);
    return std::move(found_);
  }

 private:
  const QWidget& window_;
  std::unordered_set<std::string> foreign_;
  std::vector<TForeignText> found_;
};

}  // namespace

// Names run from the window down to the object, with the class name standing in where no object
// name is set, for example "Settings/QGroupBox/QLabel". If the window is not among the parents,
// the path goes up to the topmost one.
QString ObjectPath(const QObject& object, const QWidget& window) {
  QStringList names;
  for (const QObject* o = &object; o != nullptr; o = o->parent()) {
    names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                            : o->objectName());
    if (o == &window) break;
  }
  return names.join('/');
}

std::vector<TForeignText> ForeignTexts(const QWidget& window, int langID) {
  return TCollector(window, langID).Run();
}

// The switch is tested first, so the window is not walked at all while misses are not being
// collected.
void NoteForeignTexts(const QWidget& window, int langID) {
  if (!TranslationMissesOn()) return;
  for (const TForeignText& f : ForeignTexts(window, langID))
    NoteTranslationMiss(f.Text + " (" + f.Widget + ")", langID);
}

}  // namespace zephra::ui
