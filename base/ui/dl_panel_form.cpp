/*
 * Builds the panel of one document and stacks such panels in a host widget. Fill keeps a copy of
 * the entry and hands its pictures, kind numbers and texts to the child widgets. An event filter
 * on both buttons turns a mouse release into Released, which FillDocumentPanels forwards to the
 * owner's callback together with the entry kept in the panel. PlaceTitle depends on both the entry
 * and the panel's width, so it runs again after either has changed.
 */
#include "base/ui/dl_panel_form.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/i18n/translations.h"
#include "base/ui/shared_picture.h"

namespace zephra::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kPanelHeight = 50;
constexpr int kButtonSize = 40;

QLabel* HiddenLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->hide();
  return label;
}

void SetButton(QToolButton& button, const std::string& type, int kind) {
  // shared by every panel of every window: a search's list fills its panels anew at
  // each selection
  const std::string stem = Globals().ResDir + type;
  button.setIcon(SharedPicture(stem, [&stem] {
    QIcon icon(Q(stem + ".png"));
    icon.addFile(Q(stem + "_down.png"), {}, QIcon::Active, QIcon::On);
    return icon;
  }));
  button.setIconSize({32, 32});
  // The kind travels with the button: eventFilter reads this property back to fill the Released
  // signal.
  button.setProperty("Tag", kind);
  button.setToolTip(Q(type));
  button.show();
}

}  // namespace

TForm_DLPanel::TForm_DLPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("Form_DLPanel");
  setFixedHeight(kPanelHeight);
  ASB_Download1 = new QToolButton(this);
  ASB_Download1->setObjectName("ASB_Download1");
  ASB_Download2 = new QToolButton(this);
  ASB_Download2->setObjectName("ASB_Download2");
  for (QToolButton* b : {ASB_Download1, ASB_Download2}) {
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setAutoRaise(true);
    b->hide();
    // QToolButton emits clicked for the left button only, so releases are caught here to report
    // the right one as well.
    b->installEventFilter(this);
  }
  // A 40 px button in the 50 px panel leaves 5 px above and below.
  ASB_Download1->move(0, 5);
  ASB_Download2->move(kButtonSize, 5);
  Label_DL_Title = new QLabel(this);
  Label_DL_Title->setObjectName("Label_DL_Title");
  Label_DL_Title->setWordWrap(true);
  Label_Title_de = HiddenLabel("Label_Title_de", this);
  Label_Filename = HiddenLabel("Label_Filename", this);
  Label_FileTyp = HiddenLabel("Label_FileTyp", this);
  Label_Folder = HiddenLabel("Label_Folder", this);
  PlaceTitle();
}

void TForm_DLPanel::Fill(const TDocumentEntry& entry) {
  entry_ = entry;
  SetButton(*ASB_Download1, entry.FileType, entry.Kind);
  if (entry.HasSecondButton())
    SetButton(*ASB_Download2, entry.FileType2, entry.Kind2);
  else
    ASB_Download2->hide();
  Label_Title_de->setText(Q(entry.TitleDe));
  Label_DL_Title->setText(Q(TranslateText(entry.TitleDe)));
  Label_Filename->setText(Q(entry.FileName));
  Label_FileTyp->setText(Q(entry.FileType));
  Label_Folder->setText(Q(entry.Folder));
  // Has to follow the assignment of entry_, from which PlaceTitle learns whether there is a second
  // button.
  PlaceTitle();
}

void TForm_DLPanel::PlaceTitle() {
  // The title starts at 80 behind two buttons and at 44 behind one, so a panel 300 px wide leaves
  // it 220 or 256 px. A panel narrower than that start gives a width of 0, not a negative one.
  const int left = entry_.HasSecondButton() ? 80 : kButtonSize + 4;
  Label_DL_Title->setGeometry(left, 0, std::max(0, width() - left), kPanelHeight);
}

void TForm_DLPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceTitle();
}

bool TForm_DLPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      (watched == ASB_Download1 || watched == ASB_Download2)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* button = static_cast<QToolButton*>(watched);
    // A press dragged off the button and released outside it reports nothing.
    if (button->rect().contains(mouse->position().toPoint()))
      emit Released(button->property("Tag").toInt(), mouse->button() == Qt::RightButton);
  }
  // The release is not swallowed: the button still gets it and comes up again. The panel is still
  // alive here even when the signal's receiver has refilled the host, because deletion is
  // deferred.
  return QFrame::eventFilter(watched, event);
}

void FillDocumentPanels(QWidget& host, const std::vector<TDocumentEntry>& entries,
                        const std::function<void(const TDocumentEntry&, int, bool)>& released) {
  // Freed later: a panel's own release may refill its host.
  for (TForm_DLPanel* old : host.findChildren<TForm_DLPanel*>(Qt::FindDirectChildrenOnly)) {
    old->hide();
    // Detached at once, so that neither the host's layout nor another refill before the deferred
    // deletion still meets the old panel.
    old->setParent(nullptr);
    old->deleteLater();
  }
  auto* layout = qobject_cast<QVBoxLayout*>(host.layout());
  if (!layout) {
    layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch stays the last item and pushes the panels to the top; panels are inserted from
    // index 0, in front of it, in the order of the entries.
    layout->addStretch();
  }
  int index = 0;
  for (const TDocumentEntry& entry : entries) {
    auto* panel = new TForm_DLPanel(&host);
    panel->Fill(entry);
    layout->insertWidget(index++, panel);
    // The lambda holds its own copy of the callback, so the caller's function object need not
    // outlive this call. The entry is passed by reference into the panel, which stays valid
    // through a refill made by the callback.
    QObject::connect(panel, &TForm_DLPanel::Released, &host,
                     [panel, released](int kind, bool right) {
                       if (released) released(panel->Entry(), kind, right);
                     });
  }
  host.setVisible(!entries.empty());
}

}  // namespace zephra::ui
